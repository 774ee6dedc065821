/*
 * Checks the text forms of positions and altitudes. A signed 32-bit position splits into degrees,
 * minutes, seconds and a last part of three digits; an altitude reads as centimetres shown in
 * metres with two decimals.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "pages/PositionText.h"

TEST(PositionTextTest, LatitudeAndLongitude) {
  struct Case {
    std::int32_t ms;
    const char* latitude;
    const char* longitude;
  };
  // 175464123 = 48*3600000 + 44*60000 + 24*1000 + 123, and 324000000 is 90 degrees exactly. The
  // most negative value, whose magnitude 2147483648 does not fit in int32, still gives 596
  // degrees, 31 minutes, 23 seconds and 648.
  const Case cases[] = {
      {175464123, "48°44'24''123 N", "48°44'24''123 E"},
      {-175464123, "48°44'24''123 S", "48°44'24''123 W"},
      {0, "0°0'0''0 S", "0°0'0''0 W"},  // only strictly positive values are north or east
      {-1, "0°0'0''1 S", "0°0'0''1 W"},
      {1, "0°0'0''1 N", "0°0'0''1 E"},
      {324000000, "90°0'0''0 N", "90°0'0''0 E"},
      {-163815500, "45°30'15''500 S", "45°30'15''500 W"},
      {std::numeric_limits<std::int32_t>::min(), "596°31'23''648 S", "596°31'23''648 W"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatLatitude(c.ms), c.latitude) << c.ms;
    EXPECT_EQ(FormatLongitude(c.ms), c.longitude) << c.ms;
  }
}

TEST(PositionTextTest, Altitude) {
  struct Case {
    std::int32_t cm;
    const char* text;
  };
  // The last two digits are the decimals. Negatives below one metre keep their minus sign, and
  // both int32 extremes format without overflow.
  const Case cases[] = {
      {12345, "123.45 m"},  {100, "1.00 m"},    {5, "0.05 m"},      {0, "0.00 m"},
      {-5, "-0.05 m"},      {-12345, "-123.45 m"}, {2147483647, "21474836.47 m"},
      {std::numeric_limits<std::int32_t>::min(), "-21474836.48 m"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatAltitude(c.cm), c.text) << c.cm;
}
