// What the clock's reports do: acknowledgements and refusals of the pending command, the
// disciplining answer's lock on the internal time, and the status report that drives the pages,
// the lamps and the alarm log.

#include "link/StatusFields.h"
#include "main/AlarmStatusPage.h"
#include "main/DialogDescriptor.h"
#include "main/MainDialog.h"
#include "pages/GlobalStatusPage.h"
#include "pages/GpsStatusPage.h"
#include "res/MenuResource.h"

namespace {
// Codes the clock sends back to acknowledge a command of the same code. 0x13 to 0x15 are command
// codes of the clock without a row in the message table: their frames never get this far.
constexpr bool IsAcknowledgement(std::uint8_t code) {
  switch (code) {
    case Cmd::kTodOutput: case Cmd::kEmissionPeriod: case Cmd::kGpsDateTime:
    case Cmd::kCharacteristics: case Cmd::kReferenceOffset: case Cmd::kAntennaDelay:
    case Cmd::kLeapSecond: case Cmd::kGpsConfiguration: case Cmd::kDisplayFormat:
    case Cmd::kAlarmLimits: case Cmd::kDisciplining: case Cmd::kReinit:
    case Cmd::kInternalDateTime: case 0x13: case 0x14: case 0x15: case Cmd::kNetwork:
    case Cmd::kKalman: case Cmd::kSignedByte:
      return true;
    default:
      return false;
  }
}

// Status bits that light the alarm lamp.
constexpr std::uint32_t kAlarmLampMask = 0x16000;
}  // namespace

void CMainDialog::OnUpdateMembers(CAppMessage& msg) {
  const auto code = static_cast<std::uint8_t>(msg.wParam & 0xFF);
  if (IsAcknowledgement(code)) return OnAcknowledgement(code);
  if (code == Report::kError) return OnErrorReport(msg);
  if (code == Report::kStatus) return OnStatusReport(msg);
  if (code == Report::kDisciplining) OnDisciplining(msg.lParam);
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
  CStatusFields status;
  if (!record || !ReadStatus(record->bytes, status)) return;
  const std::uint32_t word = status.word;

  if (PageOffset(EPage::kGpsStatus) != -1) m_gpsPage->ShowStatusReport(record->bytes);
  if (PageOffset(EPage::kGlobalStatus) != -1) m_globalPage->ShowStatus(word);
  SetLamp(ELamp::kAlarm, (word & kAlarmLampMask) == 0);
  SetLamp(ELamp::kGps, status.GpsLocked());
  SetLamp(ELamp::kLink, !m_linkDown);
  // Dialogs that follow the status word while open (the time reference).
  FillDialogs(CReportView{Report::kStatus, 0, record->bytes});
  if (m_alarmLog.DetectAlarms(word)) m_alarmPage->Refresh(m_alarmLog);
}

void CMainDialog::OnTodDisplay(CAppMessage& msg) {
  if (auto text = msg.TakePayload<CStringPayload>()) ShowTime(text->text);
}
