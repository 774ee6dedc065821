#pragma once
// The antenna's position between the clock's units (signed milliseconds of arc, signed
// centimetres) and what its dialog shows (degrees, minutes, seconds, milliseconds and a
// hemisphere; metres). No widgets: plain arithmetic.

#include <cstdint>
#include <string>
#include <string_view>

// One angle as its dialog row shows it, every field positive; the hemisphere says the sign.
struct CArcFields {
  std::int32_t degrees = 0;
  std::int32_t minutes = 0;
  std::int32_t seconds = 0;
  std::int32_t milliseconds = 0;
  bool operator==(const CArcFields&) const = default;
};

inline constexpr std::int32_t kMsPerDegree = 3600000;

// The clock's angle cut into fields with truncating division. `southOrWest` is set for 0 and
// below: the clock's 0 reads as South (latitude) or West (longitude).
CArcFields SplitArc(std::int32_t value, bool* southOrWest);
// The angle the clock expects from the fields, negative in the South or West. The fields are
// within their dialog ranges (degrees up to 180), so the sum fits.
std::int32_t JoinArc(const CArcFields& fields, bool southOrWest);

// The altitude in metres as exact decimal text ("-655.17", "12.3", "0"): what the clock holds,
// with no binary rounding on the way.
std::string AltitudeText(std::int32_t centimetres);
// Centimetres from a number in metres as typed (sign, digits, fraction, exponent, blanks around),
// read as the exact decimal it shows and truncated toward zero: "12.345" gives 1234, "-0.5"
// gives -50. False for text that is not such a number or beyond the 32-bit range.
bool AltitudeCentimetres(std::string_view text, std::int32_t* centimetres);
