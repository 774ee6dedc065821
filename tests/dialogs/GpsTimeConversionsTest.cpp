// The arithmetic behind the GPS and time dialogs: angles and altitude between the clock's units
// and the dialog's fields, the local offset's sign, and the leap-second calendar.

#include <gtest/gtest.h>

#include <limits>

#include "dialogs/LeapDate.h"
#include "dialogs/LocalOffset.h"
#include "dialogs/PositionConversions.h"

namespace {
// One row of the angle table: the clock's signed value in thousandths of an arc-second, the
// degree, minute, second and thousandth fields the dialog shows for its magnitude, and the
// hemisphere flag. For example, 45°30'15.500" is 45·3600000 + 30·60000 + 15500 = 163815500, and a
// negative value sets southOrWest.
struct CArcCase {
  std::int32_t value;
  CArcFields fields;
  bool southOrWest;
};

// SplitArc must give the fields and the flag for each value, and JoinArc must turn the fields and
// flag back into the same signed value.
TEST(PositionConversionsTest, AnglesSplitAndJoin) {
  const CArcCase cases[] = {
      {324000000, {90, 0, 0, 0}, false},
      {-163815500, {45, 30, 15, 500}, true},
      {0, {0, 0, 0, 0}, true},  // the clock's 0 reads as South / West
      {1, {0, 0, 0, 1}, false},
      {-1, {0, 0, 0, 1}, true},
      {648000000, {180, 0, 0, 0}, false},
      {-647999999, {179, 59, 59, 999}, true},
      {3599999, {0, 59, 59, 999}, false},
  };
  for (const CArcCase& c : cases) {
    bool hemisphere = false;
    EXPECT_EQ(SplitArc(c.value, &hemisphere), c.fields) << c.value;
    EXPECT_EQ(hemisphere, c.southOrWest) << c.value;
    if (c.value != 0) {
      EXPECT_EQ(JoinArc(c.fields, c.southOrWest), c.value) << c.value;
    }
  }
  EXPECT_EQ(JoinArc({0, 0, 0, 0}, true), 0);
}

// The text is the exact decimal of the centimetres with trailing zeros dropped, so 1230 reads
// "12.3" and 1200 reads "12". The int32 minimum must print without its magnitude overflowing.
TEST(PositionConversionsTest, AltitudeTextIsTheExactDecimal) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "0"},          {1234, "12.34"},    {1230, "12.3"},
      {1200, "12"},      {-50, "-0.5"},      {5, "0.05"},
      {-65517, "-655.17"}, {std::numeric_limits<std::int32_t>::min(), "-21474836.48"},
  };
  for (const auto& [cm, text] : cases) EXPECT_EQ(AltitudeText(cm), text) << cm;
}

TEST(PositionConversionsTest, TypedAltitudeTruncatesBeyondCentimetres) {
  struct CCase {
    const char* text;
    bool accepted;
    std::int32_t cm;
  };
  // The typed text is cut toward zero at the centimetre, so "12.345" gives 1234 and "-2e-3" gives
  // 0. Surrounding blanks, a '+' sign and an exponent are taken. Accepted values span exactly the
  // int32 range, so "21474836.48" is one centimetre too many and is refused.
  const CCase cases[] = {
      {"12.345", true, 1234},   {"-0.5", true, -50},          {"-655.17", true, -65517},
      {"-0.009", true, 0},      {" +3 ", true, 300},          {".5", true, 50},
      {"5.", true, 500},        {"1e2", true, 10000},         {"1.5E-1", true, 15},
      {"-2e-3", true, 0},       {"21474836.47", true, 2147483647},
      {"-21474836.48", true, std::numeric_limits<std::int32_t>::min()},
      {"21474836.48", false, 0}, {"1e10", false, 0},          {"", false, 0},
      {"-", false, 0},          {"1e", false, 0},             {"12m", false, 0},
      {"1,5", false, 0},
  };
  for (const CCase& c : cases) {
    // A refused text must leave the output as it was, which this -7 shows.
    std::int32_t cm = -7;
    EXPECT_EQ(AltitudeCentimetres(c.text, &cm), c.accepted) << c.text;
    EXPECT_EQ(cm, c.accepted ? c.cm : -7) << c.text;
  }
}

// What the dialog shows goes back to the centimetre, where binary metres would lose one now and
// then.
TEST(PositionConversionsTest, AltitudeShownGoesBackUnchanged) {
  // Every centimetre within ±700 m is checked. ASSERT stops at the first value that fails, so one
  // broken conversion reports once and does not repeat 140001 times.
  for (std::int32_t cm = -70000; cm <= 70000; ++cm) {
    std::int32_t back = 0;
    ASSERT_TRUE(AltitudeCentimetres(AltitudeText(cm), &back)) << cm;
    ASSERT_EQ(back, cm);
  }
}

// The clock sends the offset as two signed bytes that carry the same sign, for example -2 and -30.
// The dialog shows a negative flag with two magnitudes, here {1, 2, 30}. SentOffset must put the
// sign back on both bytes.
TEST(LocalOffsetTest, ClockBytesToSignAndBack) {
  struct CCase {
    std::int8_t hours, minutes;
    CShownOffset shown;
  };
  const CCase cases[] = {
      {0, 30, {0, 0, 30}},  {-1, 0, {1, 1, 0}},   {-2, -30, {1, 2, 30}},
      {5, 0, {0, 5, 0}},    {-5, -30, {1, 5, 30}}, {23, 59, {0, 23, 59}},
  };
  for (const CCase& c : cases) {
    EXPECT_EQ(ShownOffset(c.hours, c.minutes), c.shown) << int(c.hours) << " " << int(c.minutes);
    EXPECT_EQ(SentOffset(c.shown.negative, c.shown.hours, c.shown.minutes),
              (CSentOffset{c.hours, c.minutes}));
  }
  // -5 h 30 min goes out as FB E2.
  const CSentOffset sent = SentOffset(1, 5, 30);
  // As two's complement bytes, -5 is 0xFB and -30 is 0xE2.
  EXPECT_EQ(static_cast<std::uint8_t>(sent.hours), 0xFB);
  EXPECT_EQ(static_cast<std::uint8_t>(sent.minutes), 0xE2);
}

// The day of the year counts leap years by the century rule. 29 Feb 2000 is 31 + 29 = 60, and 1
// Mar 2001 is also 60. 1900 is not a leap year, so its 1 March is 60 too, while 2004 gives 61.
// DateOfDay is the inverse of DayOfYear.
TEST(LeapDateTest, DayOfYearBothWays) {
  struct CCase {
    int day, month, year, dayOfYear;
  };
  const CCase cases[] = {
      {1, 1, 2001, 1},    {31, 12, 2000, 366}, {31, 12, 2001, 365}, {30, 6, 2001, 181},
      {29, 2, 2000, 60},  {1, 3, 2001, 60},    {1, 3, 1900, 60},    {1, 3, 2004, 61},
      {31, 3, 2026, 90},  {30, 9, 2026, 273},
  };
  for (const CCase& c : cases) {
    EXPECT_EQ(DayOfYear(c.day, c.month, c.year), c.dayOfYear) << c.day << "/" << c.month;
    EXPECT_EQ(DateOfDay(c.dayOfYear, c.year), (CDayMonth{c.day, c.month})) << c.dayOfYear;
  }
  // Beyond the year's last day there is no date.
  EXPECT_EQ(DateOfDay(367, 2000), std::nullopt);
  // 2001 has 365 days, so day 366 of that year has no date.
  EXPECT_EQ(DateOfDay(366, 2001), std::nullopt);
  EXPECT_EQ(DateOfDay(65535, 2000), std::nullopt);
}

TEST(LeapDateTest, NextDateOfEachChoice) {
  // Seen from 15 July 2001.
  EXPECT_EQ(LeapChoiceYear(0, 7, 2001), 2002);  // 31 March
  EXPECT_EQ(LeapChoiceYear(1, 7, 2001), 2002);  // 30 June
  EXPECT_EQ(LeapChoiceYear(2, 7, 2001), 2001);  // 30 September
  EXPECT_EQ(LeapChoiceYear(3, 7, 2001), 2001);  // 31 December
  EXPECT_EQ(LeapChoiceYear(3, 12, 2001), 2001);
  EXPECT_EQ(LeapChoiceDate(0), (CDayMonth{31, 3}));
  EXPECT_EQ(LeapChoiceDate(2), (CDayMonth{30, 9}));
}

TEST(LeapDateTest, ProgrammedDateChecksItsRadioWhileAhead) {
  struct CCase {
    CDayMonth leap;
    int leapYear, todayMonth, todayYear, choice;
  };
  const CCase cases[] = {
      {{30, 6}, 2027, 12, 2026, 1},
      {{31, 12}, 2026, 12, 2026, 3},
      {{30, 6}, 2026, 12, 2026, kNoLeapChoice},  // passed
      {{31, 3}, 2028, 1, 2027, kNoLeapChoice},   // more than a year ahead
      {{15, 6}, 2027, 1, 2027, kNoLeapChoice},   // no leap-second date
      {{30, 9}, 2027, 9, 2027, 2},
      {{31, 3}, 2028, 7, 2027, 0},
  };
  // The cases show a choice comes back only for one of the four leap dates, and only in the year
  // LeapChoiceYear gives for it from today. A passed date, a date a year further on, or any other
  // day gives kNoLeapChoice.
  for (const CCase& c : cases)
    EXPECT_EQ(LeapChoiceOf(c.leap, c.leapYear, c.todayMonth, c.todayYear), c.choice)
        << c.leap.day << "/" << c.leap.month << "/" << c.leapYear;
}
}  // namespace
