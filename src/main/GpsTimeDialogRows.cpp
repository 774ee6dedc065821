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

// Compared with the engine's TimeReferenceIndex: kLetterLocal decides whether the reference state
// can be edited, and kLetterManual is passed to ShowReference.
constexpr int kLetterLocal = 2;
constexpr int kLetterManual = 3;

// The fields are listed in record order for ReadRecord. Read returns false when the record does
// not fit the layout, and every fill using it then leaves the dialog untouched.
struct CGpsConfiguration {
  std::uint8_t mode = 0;
  std::int32_t latitude = 0, longitude = 0, altitude = 0;
  std::uint8_t referenceFlag = 0;

  bool Read(std::span<const std::uint8_t> record) {
    return ReadRecord<Report::kGpsConfiguration>(record, mode, latitude, longitude, altitude,
                                                 referenceFlag);
  }
};

// The GPS and the internal date and hour share one layout.
struct CDateHour {
  std::uint8_t day = 0, month = 0;
  // Signed 16 bits, which is why the date Send functions cast the dialog's year to std::int16_t.
  std::int16_t year = 0;
  std::uint8_t hour = 0, minute = 0, second = 0;

  bool Read(std::span<const std::uint8_t> record) {
    return ReadRecord<Report::kGpsDateTime>(record, day, month, year, hour, minute, second);
  }
};

// The GPS configuration answer as the GPS dialogs take it: mode, reference flag, latitude,
// longitude, altitude.
template <class D>
void FillFromGpsConfig(CMainDialog& w, QWidget& d, const CReportView& r) {
  // Shared by the GPS mode and antenna position rows.
  auto* dialog = DialogAs<D>(d);
  CGpsConfiguration c;
  // A wrong dialog type or an unreadable record changes nothing.
  if (!dialog || !c.Read(r.record)) return;
  // Without access the values are still shown, only not editable.
  if (w.AccessGranted()) dialog->EnableForEdit();
  // The dialog takes the reference flag second, ahead of the position, unlike the record's order.
  dialog->Fill(c.mode, c.referenceFlag, c.latitude, c.longitude, c.altitude);
}

template <class D>
void FillDateHour(CMainDialog& w, QWidget& d, const CReportView& r) {
  // Shared by the GPS and the internal date rows, both built on the GPS date layout.
  auto* dialog = DialogAs<D>(d);
  CDateHour t;
  if (!dialog || !t.Read(r.record)) return;
  if (w.AccessGranted()) dialog->EnableForEdit();
  dialog->Fill(t.day, t.month, t.year, t.hour, t.minute, t.second);
}

// -1 without an engine, which matches neither letter constant, so local editing and the manual
// mark both stay off.
int ReferenceLetter(CMainDialog& w) { return w.Engine() ? w.Engine()->TimeReferenceIndex() : -1; }

// The time reference dialog is editable as far as the clock's current reference allows.
void EnableTimeReference(CMainDialog& w, CTimeReferenceDialog& dialog) {
  if (!w.AccessGranted()) return;
  // The state inputs are editable only while the reference is local; control 1 is enabled in every
  // case where access is granted.
  dialog.EnableForState(ReferenceLetter(w) == kLetterLocal);
  dialog.EnableControl(1, true);
}

void FillTimeReference(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CTimeReferenceDialog>(d);
  CGpsConfiguration c;
  if (!dialog || !c.Read(r.record)) return;
  EnableTimeReference(w, *dialog);
  // Runs even without access: EnableTimeReference returns early, but the reference is still shown.
  dialog->ShowReference(c.referenceFlag, ReferenceLetter(w) == kLetterManual);
}

// An offset of 0 h 0 min says nothing about local time: the reference answer tells more.
void FillLocalOffset(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CTimeReferenceDialog>(d);
  std::int8_t hours = 0, minutes = 0;
  if (!dialog || !ReadRecord<Report::kReferenceOffset>(r.record, hours, minutes)) return;
  // Nothing is shown for a zero offset. The GPS configuration asked for here comes back through
  // the time reference row's kGpsConfiguration route to FillTimeReference.
  if (hours == 0 && minutes == 0) {
    if (w.Engine()) w.Engine()->RequestReport(Report::kGpsConfiguration);
    return;
  }
  EnableTimeReference(w, *dialog);
  dialog->ShowLocalOffset(hours, minutes);
}

// The reference can be changed only while the GPS receiver is locked. Once OK has sent the
// command, the dialog stays inactive until the command ends.
void FollowGpsLock(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CTimeReferenceDialog>(d);
  CStatusFields status;
  if (!dialog || !w.AccessGranted() || !ReadStatus(r.record, status)) return;
  // Any pending command means OK has already been sent, so status reports must not enable the
  // inputs again before the command ends.
  if (w.Pending() != CMainDialog::CPending{}) return;
  // Each status report sets inputs and control 1 together: both on while locked, both off
  // otherwise.
  const bool locked = status.GpsLocked();
  dialog->EnableInputs(locked);
  dialog->EnableControl(1, locked);
}

// The leap date is shown against the clock's own date, which is asked for next.
void FillLeapSecond(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CLeapSecondDialog>(d);
  std::uint8_t operation = 0, direction = 0;
  std::uint16_t dayOfYear = 0, year = 0;
  if (!dialog ||
      !ReadRecord<Report::kLeapSecond>(r.record, operation, direction, dayOfYear, year))
    return;
  // The two requests that follow come back through this row's other routes: the internal date to
  // LeapSecondToday, then the GPS configuration to LeapSecondRefresh.
  dialog->FillFromLeapReport(operation, direction, dayOfYear, year);
  if (w.Engine()) {
    w.Engine()->RequestReport(Report::kInternalDateTime);
    w.Engine()->RequestReport(Report::kGpsConfiguration);
  }
}

void LeapSecondToday(CMainDialog& w, QWidget& d, const CReportView& r) {
  auto* dialog = DialogAs<CLeapSecondDialog>(d);
  CDateHour t;
  // Needs access and a readable date; otherwise today's date stays as it was.
  if (!dialog || !w.AccessGranted() || !t.Read(r.record)) return;
  dialog->SetToday(t.day, t.month, t.year);
  // Comes after SetToday so the choice is worked out against the new date.
  dialog->RefreshChoice();
}

// The report's content is not read; the arrival of a GPS configuration only makes the dialog work
// out its choice again.
void LeapSecondRefresh(CMainDialog& w, QWidget& d, const CReportView&) {
  auto* dialog = DialogAs<CLeapSecondDialog>(d);
  if (dialog && w.AccessGranted()) dialog->RefreshChoice();
}

bool SendGpsMode(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CGpsModeDialog>(d);
  // False only for a dialog of another class; the row then does nothing.
  if (!dialog) return false;
  w.Engine()->SetGpsMode(dialog->m_mode);
  return true;
}

bool SendPosition(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CAntennaPositionDialog>(d);
  if (!dialog) return false;
  // The mode goes with the position in one command, matching the single awaited GPS configuration
  // command of this row.
  w.Engine()->SetGpsPosition(dialog->m_gpsMode, dialog->Latitude(), dialog->Longitude(),
                             dialog->m_altitudeCm);
  return true;
}

bool SendGpsDateHour(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CGpsDateHourDialog>(d);
  if (!dialog) return false;
  // The day and time fields go unchanged; only the year is narrowed to the record's 16-bit field.
  w.Engine()->SetGpsDateTime(dialog->m_day, dialog->m_month,
                             static_cast<std::int16_t>(dialog->m_year), dialog->m_hour,
                             dialog->m_minute, dialog->m_second);
  return true;
}

// The offset first, then the reference; both are awaited.
bool SendTimeReference(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CTimeReferenceDialog>(d);
  if (!dialog) return false;
  CTreatData& engine = *w.Engine();
  // GPS and UTC both send a zero offset and differ only in the reference value, 0 or 1. Local
  // sends the user's signed offset with reference 1.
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
    // Any other choice sends nothing but still returns true, so the row's pending command is set
    // anyway.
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
  // Day of year and year are narrowed to 16 bits for the command.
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
  // One command per format returned by CheckedFormats, each with 0 as the second argument.
  for (std::uint8_t format : dialog->CheckedFormats()) w.Engine()->SetDisplayFormat(format, 0);
  return true;
}

// Each row's fills are keyed by report code, and the open dialog gets every report whose code it
// lists. The time reference row awaits the offset command and then the GPS configuration command,
// the same order in which SendTimeReference sends them. The date format row leaves lockInputs off,
// so its inputs do not wait for the first answer.
const CDialogDescriptor kGpsTimeRows[] = {
    {.command = kCmdGpsMode,
     .slot = S::kGpsMode,
     .requests = {Report::kGpsConfiguration},
     .lockInputs = true,
     .make = Make<CGpsModeDialog>,
     .message = &AppMsg::GPS_MODE,
     .send = SendGpsMode,
     .pending = AwaitOne(Cmd::kGpsConfiguration),
     .fills = {{{Report::kGpsConfiguration, FillFromGpsConfig<CGpsModeDialog>}}},
     .closedOnLinkLoss = true},
    {.command = kCmdGpsPosition,
     .slot = S::kAntennaPosition,
     .requests = {Report::kGpsConfiguration},
     .lockInputs = true,
     .make = Make<CAntennaPositionDialog>,
     .message = &AppMsg::GPS_POS,
     .send = SendPosition,
     .pending = AwaitOne(Cmd::kGpsConfiguration),
     .fills = {{{Report::kGpsConfiguration, FillFromGpsConfig<CAntennaPositionDialog>}}},
     .closedOnLinkLoss = true},
    {.command = kCmdGpsDateHour,
     .slot = S::kGpsDateHour,
     .requests = {Report::kGpsDateTime},
     .lockInputs = true,
     .make = Make<CGpsDateHourDialog>,
     .message = &AppMsg::GPS_TIME,
     .send = SendGpsDateHour,
     .pending = AwaitOne(Cmd::kGpsDateTime),
     .fills = {{{Report::kGpsDateTime, FillDateHour<CGpsDateHourDialog>}}},
     .closedOnLinkLoss = true},
    {.command = kCmdAntennaDelay,
     .slot = S::kAntennaDelay,
     .requests = {Report::kAntennaDelay},
     .lockInputs = true,
     .make = Make<CAntennaDelayDialog>,
     .message = &AppMsg::GPS_ANT_DELAY_COR,
     .send = (SendValue<CAntennaDelayDialog, &CTreatData::SetAntennaDelay>),
     .pending = AwaitOne(Cmd::kAntennaDelay),
     .fills = {{{Report::kAntennaDelay, (FillValue<CAntennaDelayDialog, std::int32_t, EShown::kToAll>)}}},
     .closedOnLinkLoss = true},
    {.command = kCmdTimeReference,
     .slot = S::kTimeReference,
     .requests = {Report::kGpsConfiguration, Report::kReferenceOffset},
     .lockInputs = true,
     .make = Make<CTimeReferenceDialog>,
     .message = &AppMsg::TIME_REF,
     .send = SendTimeReference,
     .pending = AwaitTwo(Cmd::kReferenceOffset, Cmd::kGpsConfiguration),
     .fills = {{{Report::kGpsConfiguration, FillTimeReference},
                {Report::kReferenceOffset, FillLocalOffset},
                {Report::kStatus, FollowGpsLock}}},
     .closedOnLinkLoss = true},
    {.command = kCmdInternalDateHour,
     .slot = S::kInternalDateHour,
     .requests = {Report::kInternalDateTime},
     .lockInputs = true,
     .make = Make<CInternalDateHourDialog>,
     .message = &AppMsg::INTERNAL_TIME,
     .send = SendInternalDateHour,
     .pending = AwaitOne(Cmd::kInternalDateTime),
     .fills = {{{Report::kInternalDateTime, FillDateHour<CInternalDateHourDialog>}}},
     .closedOnLinkLoss = true},
    {.command = kCmdLeapSecond,
     .slot = S::kLeapSecond,
     .requests = {Report::kLeapSecond},
     .lockInputs = true,
     .make = Make<CLeapSecondDialog>,
     .message = &AppMsg::LEAP_SEC,
     .send = SendLeapSecond,
     .pending = AwaitOne(Cmd::kLeapSecond),
     .fills = {{{Report::kLeapSecond, FillLeapSecond},
                {Report::kInternalDateTime, LeapSecondToday},
                {Report::kGpsConfiguration, LeapSecondRefresh}}},
     .closedOnLinkLoss = true},
    {.command = kCmdFormat,
     .slot = S::kDateFormat,
     .requests = {Report::kDisplayFormat},
     .make = Make<CDateFormatDialog>,
     .message = &AppMsg::TIME_FORMAT,
     .send = SendDateFormat,
     .pending = AwaitOne(Cmd::kDisplayFormat),
     .fills = {{{Report::kDisplayFormat, (FillValue<CDateFormatDialog, std::uint8_t, EShown::kWithAccess>)}}},
     .closedOnLinkLoss = true},
};
}  // namespace

// The span covers every row of the array above.
std::span<const CDialogDescriptor> GpsTimeDialogRows() { return kGpsTimeRows; }
