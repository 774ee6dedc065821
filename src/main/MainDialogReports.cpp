// What the clock's reports do: acknowledgements and refusals of the pending command, the
// disciplining answer's lock on the internal time, and the status report that drives the pages,
// the lamps and the alarm log.

#include <cstring>

#include "main/AlarmStatusPage.h"
#include "main/DialogDescriptor.h"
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
  if (code == kCodeStatus) return OnStatusReport(msg);
  if (code == kCodeDisciplining) OnDisciplining(msg.lParam);
  FillDialogs(code, msg);
}

void CMainDialog::OnAcknowledgement(std::uint8_t code) { m_ackWatch.OnAcknowledgement(code); }

void CMainDialog::OnErrorReport(CAppMessage& msg) {
  auto record = msg.TakePayload<CRecordPayload>();
  if (!record || record->bytes.size() < 2) return;
  m_ackWatch.OnErrorReport(record->bytes[0], record->bytes[1]);
}

// An answer fills every open dialog that asked for it, in table order; the record is freed with
// the message.
void CMainDialog::FillDialogs(std::uint8_t code, CAppMessage& msg) {
  auto record = msg.TakePayload<CRecordPayload>();
  CReportView report{code, msg.lParam, {}};
  if (record) report.record = record->bytes;
  FillDialogs(report);
}

void CMainDialog::FillDialogs(const CReportView& report) {
  const std::uint8_t code = report.code;
  CDialogTable::ForEach([&](const CDialogDescriptor& d) {
    for (const CFillRoute& route : d.fills) {
      if (route.code != code || !route.fill) continue;
      // Looked up for each row: a fill may close or open dialogs.
      if (QWidget* dialog = Dialog(d.slot)) route.fill(*this, *dialog, report);
    }
  });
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
  // Dialogs that follow the status word while open (the time reference).
  FillDialogs(CReportView{kCodeStatus, 0, record->bytes});
  if (m_alarmLog.DetectAlarms(word)) m_alarmPage->Refresh(m_alarmLog);
}

void CMainDialog::OnTodDisplay(CAppMessage& msg) {
  if (auto text = msg.TakePayload<CStringPayload>()) ShowTime(text->text);
}
