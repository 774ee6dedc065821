// Setup > Load Flash: the download dialog and the DOWNLOAD_FLASH state machine that runs the
// download engine on the dialog's OK and on each answer of the clock's monitor, and the clean-up
// that brings the line back to frames at the profile's own settings.

#include <QTimer>

#include "download/DownloadDialog.h"
#include "download/FlashDownload.h"
#include "link/TreatData.h"
#include "main/MainDialog.h"
#include "platform/Prompts.h"
#include "res/StringTable.h"

namespace {
// DOWNLOAD_FLASH lParam values from the engine's recogniser and watchdogs.
enum : LParam { kFailure = 0, kPromptSeen = 1, kEraseDone = 2, kWriteAnswer = 3, kEntryPointDone = 4,
                kStartAddress = 5 };
}  // namespace

std::unique_ptr<QWidget> CMainDialog::MakeDownloadDialog(CMainDialog& window) {
  return std::make_unique<CDownloadDialog>(window.Target(), window.m_profile.m_target, &window);
}

void CMainDialog::OnDownloadFlash(CAppMessage& msg) {
  const WParam w = msg.wParam;
  const LParam l = msg.lParam;
  if (w == 1 && l == 0) return StartDownload();
  if (w == 2 && l == 0) return EndDownload();  // Cancel, or a write time-out
  // The engine's messages: a late one, after the download has ended, finds none and is dropped.
  // The local reference keeps the download alive while a box it shows runs its own loop.
  std::shared_ptr<CFlashDownload> download = m_flashDownload;
  if (!download) return;
  switch (l) {
    case kFailure:
      RunBusy([] { MessageBoxOf(kStrDownloadFailedRetry); });
      EndDownload();
      break;
    case kPromptSeen:
      RunBusy([&] { download->Erase(); });
      break;
    case kEraseDone: download->LoadCode(CFlashDownload::EStep::kStart); break;
    case kWriteAnswer: download->OnWriteAnswer(w); break;
    case kEntryPointDone:
      if (auto* dialog = qobject_cast<CDownloadDialog*>(Dialog(EDialogSlot::kDownload)))
        dialog->SetCodeStatus(std::string(LoadString(kStrEntryPointInitOk)));
      download->SetEntryPoint(CFlashDownload::EEntryStep::kAgain);
      break;
    case kStartAddress: {
      const std::unique_ptr<CStringPayload> answer = msg.TakePayload<CStringPayload>();
      // An answer too short to hold the start address starts nothing.
      if (!answer || !download->Go(answer->text)) {
        RunBusy([] { MessageBoxOf(kStrDownloadFailedRetry); });
        EndDownload();
        break;
      }
      RunBusy([] { MessageBoxOf(kStrFlashDownloadDone); });
      EndDownload();
      if (m_treatData) m_treatData->LeaveTextMode();  // the new software is told to speak frames
      break;
    }
    default: break;
  }
}

void CMainDialog::StartDownload() {
  auto* dialog = qobject_cast<CDownloadDialog*>(Dialog(EDialogSlot::kDownload));
  if (!dialog || m_flashDownload || !m_treatData) return;  // one download at a time
  dialog->EnableInputs(false);
  // The registry holds the profile as it is before its line settings change.
  m_profile.m_logFile = m_alarmLog.FileName();
  m_profile.m_password = m_access.ActivePassword();
  m_profile.Save();

  auto download = std::make_shared<CFlashDownload>();
  m_flashDownload = download;
  download->Setup(dialog, dialog->ImagePath(), m_treatData.get(), &m_profile);
  if (m_downloadWait) {
    download->SetWait(m_downloadWait);
  } else {
    // Bound to the window: a pause still running when it closes ends with it.
    download->SetWait([this](int ms, std::function<void()> then) {
      QTimer::singleShot(ms, this, std::move(then));
    });
  }
  m_treatData->DisarmDownloadWatchdogs();
  RunBusy([&] { download->Open(); });
}

void CMainDialog::EndDownload() {
  CloseDialog(EDialogSlot::kDownload);
  m_flashDownload.reset();
  if (!m_treatData) return;
  m_treatData->DisarmDownloadWatchdogs();
  m_treatData->ClearTextMode();
  // The profile as saved when the download started: its own line settings come back.
  m_profile.Load(m_profile.m_profileName);
  RunBusy([this] { m_treatData->Reconnect(m_profile.m_comPort); });
}
