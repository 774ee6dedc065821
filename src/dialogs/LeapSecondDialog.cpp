#include "dialogs/LeapSecondDialog.h"

#include "dialogs/LeapDate.h"
#include "res/Templates.h"

namespace {
constexpr int kIdProgramming = 1023, kIdCancellation = 1024;
constexpr int kIdPositive = 1021, kIdNegative = 1022;
constexpr int kDateRadios[kLeapChoices] = {1158, 1159, 1160, 1161};
constexpr std::uint8_t kNegative = 2;
}  // namespace

CLeapSecondDialog::CLeapSecondDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kLeapSecondTemplate, owner, AppMsg::LEAP_SEC, 0, parent) {}

void CLeapSecondDialog::FillFromLeapReport(std::uint8_t operation, std::uint8_t direction,
                                           int dayOfYear, std::int32_t year) {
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
  EnableControl(kIdProgramming, true);
  EnableControl(kIdCancellation, true);
  QWidget* focused = focusWidget();
  if (!focused || !focused->isEnabled()) FocusControl(kIdProgramming);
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

int CLeapSecondDialog::LeapDayOfYear() const { return DayOfYear(m_leapDay, m_leapMonth, m_leapYear); }

void CLeapSecondDialog::ShowOperation() {
  CheckControl(kIdProgramming, m_operation == 0);
  CheckControl(kIdCancellation, m_operation != 0);
}

void CLeapSecondDialog::ShowDirection() {
  CheckControl(kIdPositive, m_direction == 1);
  CheckControl(kIdNegative, m_direction != 1);
}

void CLeapSecondDialog::ShowDateChoice() {
  for (int c = 0; c < kLeapChoices; ++c) CheckControl(kDateRadios[c], c == m_dateChoice);
}

void CLeapSecondDialog::EnableChoices(bool on) {
  EnableControl(kIdPositive, on);
  EnableControl(kIdNegative, on);
  for (int id : kDateRadios) EnableControl(id, on);
}

void CLeapSecondDialog::OnCommand(int id) {
  if (id == kIdProgramming) {
    EnableChoices(true);
    if (m_direction == 0) m_direction = 1;
    CheckControl(kIdNegative, m_direction == kNegative);
    CheckControl(kIdPositive, m_direction != kNegative);
    m_dateChoice = kNoLeapChoice;
    ShowDateChoice();
    m_operation = 0;
    ShowOperation();
  } else if (id == kIdCancellation) {
    EnableChoices(false);
    m_operation = 1;
    ShowOperation();
  } else if (id == kIdPositive || id == kIdNegative) {
    m_direction = id == kIdNegative ? kNegative : 1;
    ShowDirection();
  } else {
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
