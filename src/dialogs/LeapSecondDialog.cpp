/*
 * Keeps the leap second as day, month and year, with operation and direction. FillFromLeapReport
 * takes the clock's day-of-year form and SetToday the clock's date. RefreshChoice, once both are
 * set, maps the stored date to a date radio. OnCommand rewrites the members from radio clicks, and
 * LeapDayOfYear turns the date back into a day of the year.
 */
#include "dialogs/LeapSecondDialog.h"

#include "dialogs/LeapDate.h"
#include "res/ControlIdsGpsTime.h"
#include "res/Templates.h"

namespace {
constexpr int kDateRadios[kLeapChoices] = {kIdcLeapSecondMarch, kIdcLeapSecondJune,
                                           kIdcLeapSecondSeptember, kIdcLeapSecondDecember};
// Direction code of the Negative radio; positive is 1.
constexpr std::uint8_t kNegative = 2;
}  // namespace

CLeapSecondDialog::CLeapSecondDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kLeapSecondTemplate, owner, AppMsg::LEAP_SEC, 0, parent) {}

void CLeapSecondDialog::FillFromLeapReport(std::uint8_t operation, std::uint8_t direction,
                                           int dayOfYear, std::int32_t year) {
  // A day beyond the year's last leaves day and month unchanged while the year is still replaced.
  if (const auto date = DateOfDay(dayOfYear, year)) {
    m_leapDay = static_cast<std::uint8_t>(date->day);
    m_leapMonth = static_cast<std::uint8_t>(date->month);
  }
  m_leapYear = year;
  m_operation = operation;
  m_direction = direction;
  ShowOperation();
  ShowDirection();
}

void CLeapSecondDialog::SetToday(std::uint8_t day, std::uint8_t month, std::int32_t year) {
  m_todayDay = day;
  m_todayMonth = month;
  m_todayYear = year;
}

void CLeapSecondDialog::RefreshChoice() {
  EnableControl(1, true);
  EnableControl(kIdcLeapSecondProgramming, true);
  EnableControl(kIdcLeapSecondCancellation, true);
  QWidget* focused = focusWidget();
  // Focus moves only when no widget has it or the focused one is disabled.
  if (!focused || !focused->isEnabled()) FocusControl(kIdcLeapSecondProgramming);
  // For a cancellation the choice radios and m_dateChoice are left as they are.
  if (m_operation != 0) return;
  EnableChoices(true);
  m_dateChoice = static_cast<std::uint8_t>(
      LeapChoiceOf({m_leapDay, m_leapMonth}, m_leapYear, m_todayMonth, m_todayYear));
  ShowDateChoice();
}

void CLeapSecondDialog::ShowFields() {
  ShowOperation();
  ShowDirection();
  ShowDateChoice();
}

// After a date radio click, this is the day of year of that date in the year LeapChoiceYear
// picked.
int CLeapSecondDialog::LeapDayOfYear() const { return DayOfYear(m_leapDay, m_leapMonth, m_leapYear); }

void CLeapSecondDialog::ShowOperation() {
  CheckControl(kIdcLeapSecondProgramming, m_operation == 0);
  CheckControl(kIdcLeapSecondCancellation, m_operation != 0);
}

void CLeapSecondDialog::ShowDirection() {
  CheckControl(kIdcLeapSecondPositive, m_direction == 1);
  // Any direction other than 1, including 0, shows Negative.
  CheckControl(kIdcLeapSecondNegative, m_direction != 1);
}

void CLeapSecondDialog::ShowDateChoice() {
  for (int c = 0; c < kLeapChoices; ++c) CheckControl(kDateRadios[c], c == m_dateChoice);
}

void CLeapSecondDialog::EnableChoices(bool on) {
  EnableControl(kIdcLeapSecondPositive, on);
  EnableControl(kIdcLeapSecondNegative, on);
  for (int id : kDateRadios) EnableControl(id, on);
}

void CLeapSecondDialog::OnCommand(int id) {
  // Programming turns a zero direction into positive and clears the date radio. The date members
  // keep their old values until a date radio is clicked.
  if (id == kIdcLeapSecondProgramming) {
    EnableChoices(true);
    if (m_direction == 0) m_direction = 1;
    // Tested against kNegative, so any value but 2 shows Positive here, whereas ShowDirection
    // shows Negative for anything but 1.
    CheckControl(kIdcLeapSecondNegative, m_direction == kNegative);
    CheckControl(kIdcLeapSecondPositive, m_direction != kNegative);
    m_dateChoice = kNoLeapChoice;
    ShowDateChoice();
    m_operation = 0;
    ShowOperation();
  } else if (id == kIdcLeapSecondCancellation) {
    // Grays the direction and date radios but keeps their values.
    EnableChoices(false);
    m_operation = 1;
    ShowOperation();
  } else if (id == kIdcLeapSecondPositive || id == kIdcLeapSecondNegative) {
    m_direction = id == kIdcLeapSecondNegative ? kNegative : 1;
    ShowDirection();
  } else {
    // A date radio click sets day, month and the year of that date's next occurrence.
    for (int c = 0; c < kLeapChoices; ++c) {
      if (id != kDateRadios[c]) continue;
      const CDayMonth date = LeapChoiceDate(c);
      m_dateChoice = static_cast<std::uint8_t>(c);
      m_leapDay = static_cast<std::uint8_t>(date.day);
      m_leapMonth = static_cast<std::uint8_t>(date.month);
      m_leapYear = LeapChoiceYear(c, m_todayMonth, m_todayYear);
      ShowDateChoice();
    }
  }
}
