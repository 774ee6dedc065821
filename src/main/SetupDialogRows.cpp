// Setup -> TOD link output, TOD emission period, Disciplining and Alarm limits.

#include "dialogs/AlarmLimitsDialog.h"
#include "dialogs/DiscipliningDialog.h"
#include "dialogs/TodOutputDialog.h"
#include "dialogs/TodPeriodDialog.h"
#include "link/TreatData.h"
#include "main/DialogRowSupport.h"
#include "res/MenuResource.h"

namespace {
using S = EDialogSlot;

// Without access the limits are not even shown.
void FillAlarmLimits(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CAlarmLimitsDialog>(d);
  std::int32_t phase = 0, frequency = 0;
  std::uint8_t squelch = 0, extra = 0;
  // The access test comes before the record is read. Without access the dialog stays read-only, as
  // it was opened.
  if (!dialog || !w.AccessGranted() ||
      !ReadRecord<Report::kAlarmLimits>(r.record, phase, frequency, squelch, extra))
    return;
  dialog->EnableForEdit();
  // The squelch byte is inverted for the dialog: 0 becomes 1, and any other value becomes 0.
  dialog->Fill(phase, frequency, squelch == 0 ? 1 : 0, extra);
}

bool SendAlarmLimits(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CAlarmLimitsDialog>(d);
  if (!dialog) return false;
  // The squelch goes back through SquelchByte rather than as a stored member.
  w.Engine()->SetAlarmLimits(dialog->m_phaseLimit, dialog->m_frequencyLimit,
                             dialog->SquelchByte(), dialog->m_extraByte);
  return true;
}

// The internal date follows what the user chose: locked while disciplining is authorised.
void DiscipliningEnded(CMainDialog& w, QWidget& d) {
  // This runs when the disciplining command ends, so the lock follows the value the user sent.
  // OnDisciplining, by contrast, only ever sets the lock, and only on value 1.
  if (auto* dialog = DialogAs<CDiscipliningDialog>(d)) w.SetInternalTimeLock(dialog->Value());
}

// FillValue's EShown argument shows the TOD output value to everyone, but the period and the
// disciplining value only with access. Only the period row is closed on link loss, and only
// disciplining has an end-of-command action.
const CDialogDescriptor kSetupRows[] = {
    {.command = kCmdTodLinkOutput,
     .slot = S::kTodOutput,
     .requests = {Report::kTodOutput},
     .lockInputs = true,
     .make = Make<CTodOutputDialog>,
     .message = &AppMsg::SOR_TOD,
     .send = (SendValue<CTodOutputDialog, &CTreatData::SetTodOutput>),
     .pending = AwaitOne(Cmd::kTodOutput),
     .fills = {{{Report::kTodOutput, (FillValue<CTodOutputDialog, std::uint8_t, EShown::kToAll>)}}}},
    {.command = kCmdTodEmissionPeriod,
     .slot = S::kTodPeriod,
     .requests = {Report::kEmissionPeriod},
     .lockInputs = true,
     .make = Make<CTodPeriodDialog>,
     .message = &AppMsg::CONFIG_PERIOD_EMI,
     .send = (SendValue<CTodPeriodDialog, &CTreatData::SetEmissionPeriod>),
     .pending = AwaitOne(Cmd::kEmissionPeriod),
     .fills = {{{Report::kEmissionPeriod, (FillValue<CTodPeriodDialog, std::int32_t, EShown::kWithAccess>)}}},
     .closedOnLinkLoss = true},
    {.command = kCmdDisciplining,
     .slot = S::kDisciplining,
     .requests = {Report::kDisciplining},
     .lockInputs = true,
     .make = Make<CDiscipliningDialog>,
     .message = &AppMsg::DISCIPLI,
     .send = (SendValue<CDiscipliningDialog, &CTreatData::SetDisciplining>),
     .pending = AwaitOne(Cmd::kDisciplining),
     .fills = {{{Report::kDisciplining, (FillValue<CDiscipliningDialog, std::uint8_t, EShown::kWithAccess>)}}},
     .onCommandEnd = DiscipliningEnded},
    {.command = kCmdAlarmLimits,
     .slot = S::kAlarmLimits,
     .requests = {Report::kAlarmLimits},
     .lockInputs = true,
     .make = Make<CAlarmLimitsDialog>,
     .message = &AppMsg::LIMITS_ALARM,
     .send = SendAlarmLimits,
     .pending = AwaitOne(Cmd::kAlarmLimits),
     .fills = {{{Report::kAlarmLimits, FillAlarmLimits}}}},
};
}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const CDialogDescriptor> SetupDialogRows() { return kSetupRows; }
