// What the clock's reports do: acknowledgements and refusals of the pending command, the
// disciplining answer's lock on the internal time, and the status report that drives the pages,
// the lamps and the alarm log.

#include <cstring>

#include "main/AlarmStatusPage.h"
#include "main/MainDialog.h"
#include "pages/GlobalStatusPage.h"
#include "pages/GpsStatusPage.h"
#include "res/MenuResource.h"

namespace {
constexpr std::uint8_t kCodeError = 64;
constexpr std::uint8_t kCodeDisciplining = 79;
constexpr std::uint8_t kCodeStatus = 80;

// Codes the clock sends back to acknowledge a command of the same code.
constexpr bool IsAcknowledgement(std::uint8_t code) {
  switch (code) {
    case 1: case 2: case 4: case 6: case 7: case 8: case 9: case 10: case 13: case 14: case 15:
    case 16: case 17: case 19: case 20: case 21: case 23: case 25: case 29:
      return true;
    default:
      return false;
  }
}

// Status bits that light the alarm lamp, and the GPS receiver's unlocked bit.
constexpr std::uint32_t kAlarmLampMask = 0x16000;
constexpr std::uint32_t kGpsUnlocked = 0x1;
}  // namespace

void CMainDialog::OnUpdateMembers(CAppMessage& msg) {
  const auto code = static_cast<std::uint8_t>(msg.wParam & 0xFF);
  if (IsAcknowledgement(code)) return OnAcknowledgement(code);
  if (code == kCodeError) return OnErrorReport(msg);
  if (code == kCodeDisciplining) return OnDisciplining(msg.lParam);
  if (code == kCodeStatus) return OnStatusReport(msg);
  // Answers that fill settings dialogs: their records are freed with the message.
}

void CMainDialog::OnAcknowledgement(std::uint8_t code) {
  if (m_acksExpected != 0 && (code == m_awaitedCode || code == m_awaitedCode2)) --m_acksExpected;
}

void CMainDialog::OnErrorReport(CAppMessage& msg) {
  auto record = msg.TakePayload<CRecordPayload>();
  if (m_acksExpected == 0 || !record || record->bytes.size() < 2) return;
  m_failedCommand = record->bytes[0];
  m_failureCode = record->bytes[1];
  m_acksExpected = 0;
  m_awaitedCode = kCodeError;
  m_awaitedCode2 = kCodeError;
}

// Disciplining mode 1 locks the internal date and hour; only the end of a disciplining command
// releases it.
void CMainDialog::OnDisciplining(LParam value) {
  if (value == 1) {
    m_internalTimeLocked = 1;
    EnableItem(kCmdInternalDateHour, false);
  }
}

void CMainDialog::OnStatusReport(CAppMessage& msg) {
  auto record = msg.TakePayload<CRecordPayload>();
  if (!record || record->bytes.size() < CGpsStatusPage::kStatusReportSize) return;
  std::uint32_t word = 0;
  std::memcpy(&word, record->bytes.data(), sizeof word);

  if (PageOffset(EPage::kGpsStatus) != -1) m_gpsPage->ShowStatusReport(record->bytes);
  if (PageOffset(EPage::kGlobalStatus) != -1) m_globalPage->ShowStatus(word);
  SetLamp(ELamp::kAlarm, (word & kAlarmLampMask) == 0);
  SetLamp(ELamp::kGps, (word & kGpsUnlocked) == 0);
  SetLamp(ELamp::kLink, !m_linkDown);
  if (m_alarmLog.DetectAlarms(word)) m_alarmPage->Refresh(m_alarmLog);
}

void CMainDialog::OnTodDisplay(CAppMessage& msg) {
  if (auto text = msg.TakePayload<CStringPayload>()) ShowTime(text->text);
}
