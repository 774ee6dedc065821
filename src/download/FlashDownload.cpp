/*
 * Carries out a download as a chain of steps. Open checks the image and re-initialises the clock,
 * pauses run later steps through After, and the owner's handler calls Erase, LoadCode,
 * OnWriteAnswer, SetEntryPoint and Go as the monitor answers. Code and then data are sent from
 * addresses and remaining counts kept in members, and the flags m_codeDone, m_dataPending and
 * m_dataDone decide what OnWriteAnswer does next. Each chunk takes two exchanges: RequestWrite
 * reads it and sends "wf", then SendChunk sends its bytes.
 */
#include "download/FlashDownload.h"

#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "app/Profile.h"
#include "download/DownloadView.h"
#include "link/TreatData.h"
#include "platform/Prompts.h"
#include "res/StringTable.h"

namespace {
// Output longer than 63 characters is cut short by snprintf; the formats used here are short, and
// the text loaded by LoadString is appended outside it.
std::string Format(const char* format, auto... values) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}
}  // namespace

CFlashDownload::CFlashDownload() = default;
CFlashDownload::~CFlashDownload() = default;

void CFlashDownload::Setup(CDownloadView* dialog, const std::string& imagePath,
                           CTreatData* treatData, CProfile* profile) {
  m_dialog = dialog;
  m_imagePath = imagePath;
  m_treatData = treatData;
  m_profile = profile;
}

bool CFlashDownload::IsBoard() const {
  return m_profile && VariantOfClockType(m_profile->m_target) == EFlashVariant::kBoard;
}

// Only a weak reference to m_alive is captured, so a pause that ends after this object is
// destroyed finds the lock empty and skips the step instead of calling into a dead object.
void CFlashDownload::After(int ms, void (CFlashDownload::*step)()) {
  std::weak_ptr<int> alive = m_alive;
  auto then = [this, alive, step] {
    if (alive.lock()) (this->*step)();
  };
  if (m_wait)
    m_wait(ms, std::move(then));
  else
    QTimer::singleShot(ms, std::move(then));
}

int CFlashDownload::Open() {
  if (!m_image.Open(m_imagePath)) {
    MessageBoxOf(kStrErrorOpeningFile);
    return 0;
  }
  // The whole image is checked before the clock hears anything.
  const std::optional<CImageLayout> layout =
      ReadImageLayout(m_image, IsBoard() ? EFlashVariant::kBoard : EFlashVariant::kStandard);
  if (!layout) {
    MessageBoxOf(kStrDownloadFileError);
    return -1;
  }
  m_layout = *layout;
  m_codeRemaining = m_layout.codeSize;
  m_dataRemaining = m_layout.dataSize;
  m_codeAddress = m_layout.flashBase;
  // Example: flashBase 0x300000 and codeSize 0x1200 put the data at 0x301200.
  m_dataAddress = m_layout.flashBase + m_layout.codeSize;  // the data follows the code

  m_dialog->SetCodeStatus(std::string(LoadString(kStrClockInit)));
  m_treatData->ReinitClock();
  // PrepareClock runs kSettleMs later, not here, so the re-initialisation has time to finish.
  After(kSettleMs, &CFlashDownload::PrepareClock);
  return 0;
}

void CFlashDownload::PrepareClock() {
  m_dialog->SetCodeStatus(std::string(LoadString(kStrBinaryDownloading)));
  // The monitor speaks 19200 bit/s 8N1; the profile is reloaded from the registry at the end.
  m_profile->m_baudRate = 19200;
  m_profile->m_dataBits = 8;
  m_profile->m_parity = 0;
  m_profile->m_stopBits = 0;
  m_treatData->Reconnect(m_profile->m_comPort);
  if (!m_treatData->HasPort()) return;  // stalled: only Cancel ends it
  m_treatData->m_promptCounter.store(0);
  m_treatData->SendDebug();
}

void CFlashDownload::Erase() {
  m_dialog->SetCodeStatus(std::string(LoadString(kStrFlashErasing)));
  m_treatData->m_efDoneCounter.store(0);
  MessageBoxOf(kStrConfirmFlashDownload);
  // The erase command goes out only after the pause that follows the confirmation box.
  After(kSettleMs, &CFlashDownload::SendErase);
}

void CFlashDownload::SendErase() {
  // Board variants send base and size, for example "EF 300000 100000\r"; the others send only the
  // fixed base, "EF 300000\r".
  if (IsBoard())
    m_treatData->SendText(Format("EF %lx %lx\r", static_cast<unsigned long>(m_layout.flashBase),
                                 static_cast<unsigned long>(m_layout.flashSize)));
  else
    m_treatData->SendText(Format("EF %lx\r", static_cast<unsigned long>(m_layout.flashBase)));
}

void CFlashDownload::ArmWriteWait() { m_treatData->m_wfWaitCounter.store(0); }
void CFlashDownload::ArmWriteDone() { m_treatData->m_wfDoneCounter.store(0); }

void CFlashDownload::RequestWrite(std::uint32_t address, std::uint32_t remaining) {
  // Chunks are at most kChunkSize bytes: a remaining 1300 gives reads of 512, 512 and 276.
  m_chunkLength = static_cast<std::uint32_t>(m_image.Read(m_chunk.data(), std::min(remaining, kChunkSize)));
  // A chunk of 0 (the file shrank under us) is asked for all the same: the monitor refuses it
  // and the write watchdog ends the download.
  m_treatData->SendText(Format("wf %lx %x\r", static_cast<unsigned long>(address),
                               static_cast<unsigned>(m_chunkLength)));
}

std::uint32_t CFlashDownload::Percent(std::uint32_t remaining, std::uint32_t total) {
  // The figure is taken before the chunk is deducted, so the last chunk never shows 100. Example:
  // remaining 276 of 1300 gives 100 - 27600 / 1300 = 100 - 21 = 79.
  if (total == 0) return 100;
  // 64-bit product: the same figures as 32-bit arithmetic wherever that does not overflow.
  return static_cast<std::uint32_t>(100 - std::uint64_t{remaining} * 100 / total);
}

bool CFlashDownload::SendChunk(std::uint32_t& address, std::uint32_t& remaining, std::uint32_t total,
                               unsigned textId, bool code) {
  ArmWriteDone();
  m_treatData->SendBytes(m_chunk.data(), static_cast<int>(m_chunkLength));
  const std::uint32_t p = Percent(remaining, total);
  const std::string text = std::string(LoadString(textId)) + Format(" : %ld%%", static_cast<long>(p));
  if (code) {
    m_dialog->SetCodeStatus(text);
    m_dialog->SetCodeProgress(static_cast<int>(p));
  } else {
    m_dialog->SetDataStatus(text);
    m_dialog->SetDataProgress(static_cast<int>(p));
  }
  // A chunk of 0 bytes leaves remaining unchanged, so the section is never marked complete.
  const std::uint32_t sent = std::min(m_chunkLength, remaining);
  address += sent;
  remaining -= sent;
  // Cleared so that a repeated call cannot send the same bytes again.
  m_chunkLength = 0;
  return remaining == 0;
}

void CFlashDownload::LoadCode(EStep step) {
  switch (step) {
    case EStep::kStart:
      ArmWriteWait();
      m_image.Seek(m_layout.codeOffset);
      RequestWrite(m_codeAddress, m_codeRemaining);
      // From the first code write request on, the download can no longer be cancelled.
      m_dialog->DisableCancel();
      break;
    case EStep::kSendChunk:
      if (SendChunk(m_codeAddress, m_codeRemaining, m_layout.codeSize, kStrLoadingCode, true)) {
        m_codeDone = 1;
        // The next answer, the "WF DONE" of the last code chunk, starts the data.
        m_dataPending = 1;
      }
      break;
    case EStep::kNextChunk:
      ArmWriteWait();
      RequestWrite(m_codeAddress, m_codeRemaining);
      break;
  }
}

void CFlashDownload::LoadData(EStep step) {
  switch (step) {
    case EStep::kStart:
      // The write-wait counter is armed by OnWriteAnswer before this step, not here.
      m_image.Seek(m_layout.dataOffset);
      RequestWrite(m_dataAddress, m_dataRemaining);
      // Cleared so that later answers go to the data chunks.
      m_dataPending = 0;
      break;
    case EStep::kSendChunk:
      if (SendChunk(m_dataAddress, m_dataRemaining, m_layout.dataSize, kStrLoadingData, false)) {
        m_dataDone = 1;
        // After the last data chunk the file is released; the next "WF DONE" leads to
        // SetEntryPoint.
        m_image.Close();
      }
      break;
    case EStep::kNextChunk:
      ArmWriteWait();
      RequestWrite(m_dataAddress, m_dataRemaining);
      break;
  }
}

void CFlashDownload::OnWriteAnswer(std::intptr_t wParam) {
  // Any value other than 1 is handled as "WF DONE".
  const bool wait = wParam == 1;
  if (m_codeDone == 0) {
    LoadCode(wait ? EStep::kSendChunk : EStep::kNextChunk);
  } else if (m_dataPending != 0) {
    ArmWriteWait();
    LoadData(EStep::kStart);
  } else if (wait) {
    // A repeated "WF WAIT" after the last chunk has nothing left to send.
    if (m_dataRemaining != 0) LoadData(EStep::kSendChunk);
  } else if (m_dataDone == 0) {
    ArmWriteWait();
    LoadData(EStep::kNextChunk);
  } else {
    // Only reached when the code and the data are both complete and a "WF DONE" arrives.
    SetEntryPoint(EEntryStep::kFirst);
  }
}

void CFlashDownload::SetEntryPoint(EEntryStep step) {
  const std::string readStart =
      Format("%s %lx%s", "MM", static_cast<unsigned long>(m_layout.flashBase + 4), ";L\r");
  // Board variants first get "AP <base>" and send the read on a later call with kAgain; the others
  // send the read at once.
  if (step == EEntryStep::kFirst && IsBoard()) {
    m_treatData->SendText(Format("AP %lx\r", static_cast<unsigned long>(m_layout.flashBase)));
    return;
  }
  m_treatData->SendText(readStart);
}

bool CFlashDownload::Go(const std::string& answer) {
  // The answer ends "<address> <long word>?": the long word at base + 4 is the start address.
  if (answer.size() < 9) return false;
  // Takes the eight characters before the last one: an answer ending "3000A0C8?" sends "GO
  // 3000A0C8\r".
  const std::string address = answer.substr(answer.size() - 9, 8);
  m_treatData->SendText(".\r");
  m_treatData->SendText("GO " + address + "\r");
  return true;
}
