#pragma once
// The calendar arithmetic of the leap second: the clock speaks of the day of the year, the dialog
// of a day and a month, and the four dates a leap second may fall on.

#include <cstdint>
#include <optional>

#include "link/Calendar.h"

struct CDayMonth {
  int day = 0;
  int month = 0;
  bool operator==(const CDayMonth&) const = default;
};

// The day of the year of `day`/`month` (month 1 to 12; another month counts as January).
int DayOfYear(int day, int month, int year);
// The date of day `dayOfYear` of `year`; nothing for a day beyond the year's last.
std::optional<CDayMonth> DateOfDay(int dayOfYear, int year);

// The leap-second dates a date radio stands for, in radio order: 31 March, 30 June,
// 30 September, 31 December.
inline constexpr int kLeapChoices = 4;
inline constexpr int kNoLeapChoice = 4;
CDayMonth LeapChoiceDate(int choice);
// The year of the next leap date of that choice, seen from today's month and year.
int LeapChoiceYear(int choice, int todayMonth, int todayYear);
// The radio that stands for the leap date when that date is still ahead, else kNoLeapChoice.
int LeapChoiceOf(CDayMonth leap, int leapYear, int todayMonth, int todayYear);
