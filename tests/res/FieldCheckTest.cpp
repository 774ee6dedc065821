/*
 * Tests the input-field validators. Each returns an empty string on acceptance or a user message
 * on rejection, and writes the parsed value only on acceptance. kInt and kNum are the messages for
 * text that does not parse at all.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/widgets/FieldCheck.h"

namespace {
constexpr const char* kInt = "Please enter an integer.";
constexpr const char* kNum = "Please enter a number.";
}  // namespace

TEST(FieldCheckTest, Integers) {
  struct Case {
    const char* text;
    long long min, max;
    const char* message;  // "" when accepted
    long long value;
  };
  const long long kMin = std::numeric_limits<long long>::min();
  const long long kMax = std::numeric_limits<long long>::max();
  // Surrounding blanks and a leading + are accepted, while hex, decimals and inner spaces fail as
  // non-integers. An integer outside its bounds, including one too large for long long, gets the
  // range message naming both bounds. The long long minimum parses exactly.
  const Case cases[] = {
      {"12", 0, 100, "", 12},
      {"  -5\t", -10, 10, "", -5},
      {"+7", 0, 10, "", 7},
      {"0", 0, 0, "", 0},
      {"", 0, 100, kInt, 0},
      {"   ", 0, 100, kInt, 0},
      {"-", 0, 100, kInt, 0},
      {"12a", 0, 100, kInt, 0},
      {"1 2", 0, 100, kInt, 0},
      {"1.5", 0, 100, kInt, 0},
      {"0x10", 0, 100, kInt, 0},
      {"256", 0, 255, "Please enter an integer between 0 and 255.", 0},
      {"-1", 0, 255, "Please enter an integer between 0 and 255.", 0},
      {"35791395", 0, 35791394, "Please enter an integer between 0 and 35791394.", 0},
      {"2147483647", 1, 2147483647, "", 2147483647},
      {"99999999999999999999", 0, 100, "Please enter an integer between 0 and 100.", 0},
      {"-9223372036854775808", kMin, kMax, "", kMin},
      {"9223372036854775808", kMin, kMax,
       "Please enter an integer between -9223372036854775808 and 9223372036854775807.", 0},
  };
  for (const Case& c : cases) {
    // Preset to -42 so that any write on rejection shows up.
    long long v = -42;
    EXPECT_EQ(CheckInteger(c.text, c.min, c.max, &v), c.message) << '"' << c.text << '"';
    // A message with a non-empty first character means rejection, so v must still be -42.
    EXPECT_EQ(v, *c.message ? -42 : c.value) << '"' << c.text << '"';
  }
}

TEST(FieldCheckTest, Numbers) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // A leading or trailing dot is fine, but an exponent needs digits. Commas, hex, inf and nan are
  // rejected, and 1e999 is rejected as out of double range.
  const Case cases[] = {
      {"12.345", true, 12.345}, {" -0.5 ", true, -0.5}, {"+2e3", true, 2000.0},
      {".5", true, 0.5},        {"5.", true, 5.0},      {"1E-2", true, 0.01},
      {"", false, 0},           {"abc", false, 0},      {"1e", false, 0},
      {".", false, 0},          {"1,5", false, 0},      {"0x10", false, 0},
      {"inf", false, 0},        {"nan", false, 0},      {"1e999", false, 0},
      {"--1", false, 0},
  };
  for (const Case& c : cases) {
    double v = -42;
    EXPECT_EQ(CheckNumber(c.text, &v), c.ok ? "" : kNum) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -42) << '"' << c.text << '"';
  }
}

TEST(FieldCheckTest, LengthCountsCharactersNotBytes) {
  EXPECT_EQ(CheckLength("abcdefghij", 10), "");
  EXPECT_EQ(CheckLength("abcdefghijk", 10), "Please enter no more than 10 characters.");
  // Six UTF-8 bytes make three characters, so a limit of 3 passes.
  EXPECT_EQ(CheckLength("\xC3\xA9\xC3\xA9\xC3\xA9", 3), "");  // three accented letters
  EXPECT_EQ(CheckLength("", 0), "");
  // A limit of 0 accepts only empty text.
  EXPECT_EQ(CheckLength("a", 0), "Please enter no more than 0 characters.");
}
