/*
 * Converts between a day of the year and a day and month using DaysInMonth. It also ties the four
 * leap-second dates to radio indexes and to the year each one next falls in, counted from today's
 * month.
 */
#include "dialogs/LeapDate.h"

namespace {
constexpr CDayMonth kChoiceDates[kLeapChoices] = {{31, 3}, {30, 6}, {30, 9}, {31, 12}};
}  // namespace

// Adds the lengths of the months before `month` to `day`. For example, 5 February gives 31 + 5 =
// 36.
int DayOfYear(int day, int month, int year) {
  int total = day;
  for (int m = 1; m < month && m <= 12; ++m) total += DaysInMonth(m, year);
  return total;
}

std::optional<CDayMonth> DateOfDay(int dayOfYear, int year) {
  int rest = dayOfYear;
  for (int m = 1; m <= 12; ++m) {
    if (rest <= DaysInMonth(m, year)) return CDayMonth{rest, m};
    rest -= DaysInMonth(m, year);
  }
  return std::nullopt;
}

CDayMonth LeapChoiceDate(int choice) {
  return choice >= 0 && choice < kLeapChoices ? kChoiceDates[choice] : CDayMonth{};
}

// Months only: choice 0 (March) gives next year when today is April, this year when today is
// March.
int LeapChoiceYear(int choice, int todayMonth, int todayYear) {
  return todayMonth > LeapChoiceDate(choice).month ? todayYear + 1 : todayYear;
}

int LeapChoiceOf(CDayMonth leap, int leapYear, int todayMonth, int todayYear) {
  const bool ahead = (leapYear == todayYear && leap.month >= todayMonth) ||
                     (leapYear == todayYear + 1 && leap.month < todayMonth);
  if (!ahead) return kNoLeapChoice;
  for (int c = 0; c < kLeapChoices; ++c)
    if (kChoiceDates[c] == leap) return c;
  return kNoLeapChoice;
}
