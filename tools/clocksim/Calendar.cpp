/*
 * Converts between seconds since 1970 and proleptic Gregorian dates by counting days. Floor
 * division keeps times before 1970 on the right day.
 */
#include "Calendar.h"

namespace {

// Days since 1970-01-01 of a civil date, and back (era arithmetic, valid for any year).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Counts years from March, so the leap day falls at the end of the year. Example, 2000-03-01:
  // y=2000, doy=0, era=5, yoe=0, giving 730485-719468=11017, which is 10957 for 2000-01-01 plus
  // 31+29.
  y -= m <= 2;
  // Integer division truncates toward zero, so a negative year is shifted by 399 to get the floor
  // of the 400-year era.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Undoes the leap days inside the 146097-day era to find the year within it.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Rounds toward minus infinity: FloorDiv(-1, 86400) is 0-1 = -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidCivil(const CCivilTime& t) {
  return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) &&
         t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 &&
         t.second < 60;
}

CCivilTime CivilFromUnix(std::int64_t seconds) {
  // Second -1 falls on day -1 (1969-12-31) with a remainder of 86399, which is 23:59:59.
  const std::int64_t days = FloorDiv(seconds, 86400);
  const std::int64_t rest = seconds - days * 86400;
  CCivilTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

std::int64_t UnixFromCivil(const CCivilTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

int DayOfYear(const CCivilTime& t) {
  // Difference from January 1st, plus one: 2024-03-01 gives 31+29+1 = 61.
  return static_cast<int>(DaysFromCivil(t.year, t.month, t.day) - DaysFromCivil(t.year, 1, 1)) + 1;
}

std::int64_t ModifiedJulianDay(std::int64_t unixSeconds) {
  // Floors like CivilFromUnix, so every second of one UTC day has the same day number.
  return FloorDiv(unixSeconds, 86400) + kMjdOfUnixEpoch;
}
