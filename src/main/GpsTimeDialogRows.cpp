// The GPS and Time menus and Display -> Format. The order of the rows is the order in which one
// report fills several of them (the GPS configuration: mode, position, time reference, leap
// second; the internal date: internal date and hour, leap second).

#include "dialogs/AntennaDelayDialog.h"
#include "dialogs/AntennaPositionDialog.h"
#include "dialogs/DateFormatDialog.h"
#include "dialogs/GpsDateHourDialog.h"
#include "dialogs/GpsModeDialog.h"
#include "dialogs/InternalDateHourDialog.h"
#include "dialogs/LeapSecondDialog.h"
#include "dialogs/LocalOffset.h"
#include "dialogs/TimeReferenceDialog.h"
#include "link/TreatData.h"
#include "main/DialogRowSupport.h"
#include "res/MenuResource.h"

namespace {
using S = EDialogSlot;

constexpr std::size_t kGpsConfigSize = 19;
constexpr std::size_t kDateHourSize = 7;
constexpr std::size_t kOffsetSize = 2;
constexpr std::size_t kLeapSize = 6;
constexpr std::size_t kStatusWordSize = 4;
constexpr std::uint32_t kGpsUnlocked = 0x1;
constexpr int kLetterLocal = 2;
constexpr int kLetterManual = 3;

// The GPS configuration answer as the GPS dialogs take it: mode, reference flag, latitude,
// longitude, altitude.
template <class D>
void FillFromGpsConfig(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<D>(d);
  if (!dialog || r.record.size() < kGpsConfigSize) return;
  if (w.AccessGranted()) dialog->EnableForEdit();
  dialog->Fill(r.record[0], r.record[18], At<std::int32_t>(r.record, 1),
               At<std::int32_t>(r.record, 5), At<std::int32_t>(r.record, 9));
}

template <class D>
void FillDateHour(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<D>(d);
  if (!dialog || r.record.size() < kDateHourSize) return;
  if (w.AccessGranted()) dialog->EnableForEdit();
  dialog->Fill(r.record[0], r.record[1], At<std::int16_t>(r.record, 2), r.record[4], r.record[5],
               r.record[6]);
}

void FillAntennaDelay(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CAntennaDelayDialog>(d);
  if (!dialog) return;
  if (w.AccessGranted()) dialog->EnableForEdit();
  dialog->Fill(static_cast<std::int32_t>(r.value));
}

int ReferenceLetter(CMainDialog& w) { return w.Engine() ? w.Engine()->TimeReferenceIndex() : -1; }

// The time reference dialog is editable as far as the clock's current reference allows.
void EnableTimeReference(CMainDialog& w, CTimeReferenceDialog& dialog) {
  if (!w.AccessGranted()) return;
  dialog.EnableForState(ReferenceLetter(w) == kLetterLocal);
  dialog.EnableControl(1, true);
}

void FillTimeReference(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CTimeReferenceDialog>(d);
  if (!dialog || r.record.size() < kGpsConfigSize) return;
  EnableTimeReference(w, *dialog);
  dialog->ShowReference(r.record[18], ReferenceLetter(w) == kLetterManual);
}

// An offset of 0 h 0 min says nothing about local time: the reference answer tells more.
void FillLocalOffset(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CTimeReferenceDialog>(d);
  if (!dialog || r.record.size() < kOffsetSize) return;
  if (r.record[0] == 0 && r.record[1] == 0) {
    if (w.Engine()) w.Engine()->RequestReport(74);
    return;
  }
  EnableTimeReference(w, *dialog);
  dialog->ShowLocalOffset(static_cast<std::int8_t>(r.record[0]),
                          static_cast<std::int8_t>(r.record[1]));
}

// The reference can be changed only while the GPS receiver is locked. Once OK has sent the
// command, the dialog stays inactive until the command ends.
void FollowGpsLock(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CTimeReferenceDialog>(d);
  if (!dialog || !w.AccessGranted() || r.record.size() < kStatusWordSize) return;
  if (w.Pending() != CMainDialog::CPending{}) return;
  const bool locked = (At<std::uint32_t>(r.record, 0) & kGpsUnlocked) == 0;
  dialog->EnableInputs(locked);
  dialog->EnableControl(1, locked);
}

// The leap date is shown against the clock's own date, which is asked for next.
void FillLeapSecond(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CLeapSecondDialog>(d);
  if (!dialog || r.record.size() < kLeapSize) return;
  dialog->FillFromLeapReport(r.record[0], r.record[1], At<std::uint16_t>(r.record, 2),
                             At<std::uint16_t>(r.record, 4));
  if (w.Engine()) {
    w.Engine()->RequestReport(81);
    w.Engine()->RequestReport(74);
  }
}

void LeapSecondToday(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CLeapSecondDialog>(d);
  if (!dialog || !w.AccessGranted() || r.record.size() < kDateHourSize) return;
  dialog->SetToday(r.record[0], r.record[1], At<std::int16_t>(r.record, 2));
  dialog->RefreshChoice();
}

void LeapSecondRefresh(CMainDialog& w, QWidget& d, const CReportView&) {
  auto* dialog = DialogAs<CLeapSecondDialog>(d);
  if (dialog && w.AccessGranted()) dialog->RefreshChoice();
}

void FillDateFormat(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CDateFormatDialog>(d);
  if (!dialog || !w.AccessGranted()) return;
  dialog->EnableForEdit();
  dialog->Fill(static_cast<std::uint8_t>(r.value));
}

bool SendGpsMode(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CGpsModeDialog>(d);
  if (!dialog) return false;
  w.Engine()->SetGpsMode(dialog->m_mode);
  return true;
}

bool SendPosition(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CAntennaPositionDialog>(d);
  if (!dialog) return false;
  w.Engine()->SetGpsPosition(dialog->m_gpsMode, dialog->Latitude(), dialog->Longitude(),
                             dialog->m_altitudeCm);
  return true;
}

bool SendGpsDateHour(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CGpsDateHourDialog>(d);
  if (!dialog) return false;
  w.Engine()->SetGpsDateTime(dialog->m_day, dialog->m_month,
                             static_cast<std::int16_t>(dialog->m_year), dialog->m_hour,
                             dialog->m_minute, dialog->m_second);
  return true;
}

bool SendAntennaDelay(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CAntennaDelayDialog>(d);
  if (!dialog) return false;
  w.Engine()->SetAntennaDelay(dialog->m_delay);
  return true;
}

// The offset first, then the reference; both are awaited.
bool SendTimeReference(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CTimeReferenceDialog>(d);
  if (!dialog) return false;
  CTreatData& engine = *w.Engine();
  switch (dialog->m_reference) {
    case CTimeReferenceDialog::kGps:
      engine.SetReferenceOffset(0, 0);
      engine.SetTimeReference(0);
      break;
    case CTimeReferenceDialog::kUtc:
      engine.SetReferenceOffset(0, 0);
      engine.SetTimeReference(1);
      break;
    case CTimeReferenceDialog::kLocal: {
      const CSentOffset offset = SentOffset(dialog->m_negative, dialog->m_hours, dialog->m_minutes);
      engine.SetReferenceOffset(offset.hours, offset.minutes);
      engine.SetTimeReference(1);
      break;
    }
    default:
      break;
  }
  return true;
}

bool SendInternalDateHour(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CInternalDateHourDialog>(d);
  if (!dialog) return false;
  w.Engine()->SetInternalDateTime(dialog->m_day, dialog->m_month,
                                  static_cast<std::int16_t>(dialog->m_year), dialog->m_hour,
                                  dialog->m_minute, dialog->m_second);
  return true;
}

bool SendLeapSecond(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CLeapSecondDialog>(d);
  if (!dialog) return false;
  w.Engine()->SetLeapSecond(dialog->m_operation, dialog->m_direction,
                            static_cast<std::int16_t>(dialog->LeapDayOfYear()),
                            static_cast<std::int16_t>(dialog->m_leapYear));
  return true;
}

// One command per checked radio; with none checked nothing goes out and the command ends with
// its time-out.
bool SendDateFormat(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CDateFormatDialog>(d);
  if (!dialog) return false;
  for (std::uint8_t format : dialog->CheckedFormats()) w.Engine()->SetDisplayFormat(format, 0);
  return true;
}

const CDialogDescriptor kGpsTimeRows[] = {
    {.command = kCmdGpsMode, .slot = S::kGpsMode, .requests = {74}, .lockInputs = true,
     .make = Make<CGpsModeDialog>, .message = &AppMsg::GPS_MODE, .send = SendGpsMode,
     .pending = {10, 0, 1, 3}, .fills = {{{74, FillFromGpsConfig<CGpsModeDialog>}}},
     .closedOnLinkLoss = true},
    {.command = kCmdGpsPosition, .slot = S::kAntennaPosition, .requests = {74},
     .lockInputs = true, .make = Make<CAntennaPositionDialog>, .message = &AppMsg::GPS_POS,
     .send = SendPosition, .pending = {10, 0, 1, 3},
     .fills = {{{74, FillFromGpsConfig<CAntennaPositionDialog>}}}, .closedOnLinkLoss = true},
    {.command = kCmdGpsDateHour, .slot = S::kGpsDateHour, .requests = {68}, .lockInputs = true,
     .make = Make<CGpsDateHourDialog>, .message = &AppMsg::GPS_TIME, .send = SendGpsDateHour,
     .pending = {4, 0, 1, 3}, .fills = {{{68, FillDateHour<CGpsDateHourDialog>}}},
     .closedOnLinkLoss = true},
    {.command = kCmdAntennaDelay, .slot = S::kAntennaDelay, .requests = {72}, .lockInputs = true,
     .make = Make<CAntennaDelayDialog>, .message = &AppMsg::GPS_ANT_DELAY_COR,
     .send = SendAntennaDelay, .pending = {8, 0, 1, 3}, .fills = {{{72, FillAntennaDelay}}},
     .closedOnLinkLoss = true},
    {.command = kCmdTimeReference, .slot = S::kTimeReference, .requests = {74, 71},
     .lockInputs = true, .make = Make<CTimeReferenceDialog>, .message = &AppMsg::TIME_REF,
     .send = SendTimeReference, .pending = {7, 10, 2, 3},
     .fills = {{{74, FillTimeReference}, {71, FillLocalOffset}, {80, FollowGpsLock}}},
     .closedOnLinkLoss = true},
    {.command = kCmdInternalDateHour, .slot = S::kInternalDateHour, .requests = {81},
     .lockInputs = true, .make = Make<CInternalDateHourDialog>, .message = &AppMsg::INTERNAL_TIME,
     .send = SendInternalDateHour, .pending = {17, 0, 1, 3},
     .fills = {{{81, FillDateHour<CInternalDateHourDialog>}}}, .closedOnLinkLoss = true},
    {.command = kCmdLeapSecond, .slot = S::kLeapSecond, .requests = {73}, .lockInputs = true,
     .make = Make<CLeapSecondDialog>, .message = &AppMsg::LEAP_SEC, .send = SendLeapSecond,
     .pending = {9, 0, 1, 3},
     .fills = {{{73, FillLeapSecond}, {81, LeapSecondToday}, {74, LeapSecondRefresh}}},
     .closedOnLinkLoss = true},
    {.command = kCmdFormat, .slot = S::kDateFormat, .requests = {77},
     .make = Make<CDateFormatDialog>, .message = &AppMsg::TIME_FORMAT, .send = SendDateFormat,
     .pending = {13, 0, 1, 3}, .fills = {{{77, FillDateFormat}}}, .closedOnLinkLoss = true},
};
}  // namespace

std::span<const CDialogDescriptor> GpsTimeDialogRows() { return kGpsTimeRows; }
