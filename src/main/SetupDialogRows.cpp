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

// TOD link output is filled with or without access; only access makes it editable.
void FillTodOutput(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CTodOutputDialog>(d);
  if (!dialog) return;
  if (w.AccessGranted()) dialog->EnableForEdit();
  dialog->Fill(static_cast<std::uint8_t>(r.value));
}

void FillTodPeriod(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CTodPeriodDialog>(d);
  if (!dialog || !w.AccessGranted()) return;
  dialog->EnableForEdit();
  dialog->Fill(static_cast<std::int32_t>(r.value));
}

void FillDisciplining(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CDiscipliningDialog>(d);
  if (!dialog || !w.AccessGranted()) return;
  dialog->EnableForEdit();
  dialog->Fill(static_cast<std::uint8_t>(r.value));
}

// Without access the limits are not even shown.
void FillAlarmLimits(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CAlarmLimitsDialog>(d);
  std::int32_t phase = 0, frequency = 0;
  std::uint8_t squelch = 0, extra = 0;
  if (!dialog || !w.AccessGranted() ||
      !ReadRecord<Report::kAlarmLimits>(r.record, phase, frequency, squelch, extra))
    return;
  dialog->EnableForEdit();
  dialog->Fill(phase, frequency, squelch == 0 ? 1 : 0, extra);
}

bool SendTodOutput(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CTodOutputDialog>(d);
  if (!dialog) return false;
  w.Engine()->SetTodOutput(dialog->Value());
  return true;
}

bool SendTodPeriod(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CTodPeriodDialog>(d);
  if (!dialog) return false;
  w.Engine()->SetEmissionPeriod(dialog->Value());
  return true;
}

bool SendDisciplining(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CDiscipliningDialog>(d);
  if (!dialog) return false;
  w.Engine()->SetDisciplining(dialog->Value());
  return true;
}

bool SendAlarmLimits(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CAlarmLimitsDialog>(d);
  if (!dialog) return false;
  w.Engine()->SetAlarmLimits(dialog->m_phaseLimit, dialog->m_frequencyLimit,
                             dialog->SquelchByte(), dialog->m_extraByte);
  return true;
}

// The internal date follows what the user chose: locked while disciplining is authorised.
void DiscipliningEnded(CMainDialog& w, QWidget& d) {
  if (auto* dialog = DialogAs<CDiscipliningDialog>(d)) w.SetInternalTimeLock(dialog->Value());
}

const CDialogDescriptor kSetupRows[] = {
    {.command = kCmdTodLinkOutput,
     .slot = S::kTodOutput,
     .requests = {Report::kTodOutput},
     .lockInputs = true,
     .make = Make<CTodOutputDialog>,
     .message = &AppMsg::SOR_TOD,
     .send = SendTodOutput,
     .pending = AwaitOne(Cmd::kTodOutput),
     .fills = {{{Report::kTodOutput, FillTodOutput}}}},
    {.command = kCmdTodEmissionPeriod,
     .slot = S::kTodPeriod,
     .requests = {Report::kEmissionPeriod},
     .lockInputs = true,
     .make = Make<CTodPeriodDialog>,
     .message = &AppMsg::CONFIG_PERIOD_EMI,
     .send = SendTodPeriod,
     .pending = AwaitOne(Cmd::kEmissionPeriod),
     .fills = {{{Report::kEmissionPeriod, FillTodPeriod}}},
     .closedOnLinkLoss = true},
    {.command = kCmdDisciplining,
     .slot = S::kDisciplining,
     .requests = {Report::kDisciplining},
     .lockInputs = true,
     .make = Make<CDiscipliningDialog>,
     .message = &AppMsg::DISCIPLI,
     .send = SendDisciplining,
     .pending = AwaitOne(Cmd::kDisciplining),
     .fills = {{{Report::kDisciplining, FillDisciplining}}},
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

std::span<const CDialogDescriptor> SetupDialogRows() { return kSetupRows; }
