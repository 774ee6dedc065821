#pragma once
// Calendar arithmetic for the clock's time reports: seconds since 1970-01-01 00:00 UTC to and from
// a civil date (proleptic Gregorian), day of the year, Modified Julian Day.

#include <cstdint>

struct CCivilTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Modified Julian Day of 1970-01-01.
inline constexpr std::int64_t kMjdOfUnixEpoch = 40587;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// A real date and time of day (no leap second).
bool IsValidCivil(const CCivilTime& t);
CCivilTime CivilFromUnix(std::int64_t seconds);
std::int64_t UnixFromCivil(const CCivilTime& t);
// 1-based.
int DayOfYear(const CCivilTime& t);
// The date's Modified Julian Day number.
std::int64_t ModifiedJulianDay(std::int64_t unixSeconds);
