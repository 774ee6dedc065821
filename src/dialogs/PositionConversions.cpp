/*
 * Converts the clock's angle and altitude units to the dialog's fields and text and back, using
 * integer arithmetic only. SplitArc and JoinArc undo each other for fields within range.
 * AltitudeText writes centimetres as exact metres, and AltitudeCentimetres reads such text back,
 * dropping whatever lies below a centimetre.
 */
#include "dialogs/PositionConversions.h"

#include <cstdlib>
#include <limits>

namespace {
constexpr std::int32_t kMsPerMinute = 60000;
constexpr std::int32_t kMsPerSecond = 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

CArcFields SplitArc(std::int32_t value, bool* southOrWest) {
  *southOrWest = value <= 0;
  // Each division truncates toward zero, so every field keeps the sign of value and abs then
  // strips it: -1234567 gives 0, -20, -34 and -567, shown as 0 degrees 20 minutes 34 seconds 567
  // ms.
  const std::int32_t degrees = value / kMsPerDegree;
  const std::int32_t rest = value % kMsPerDegree;
  const std::int32_t minutes = rest / kMsPerSecond / 60;
  const std::int32_t rest2 = rest - minutes * kMsPerMinute;
  return {std::abs(degrees), std::abs(minutes), std::abs(rest2 / kMsPerSecond),
          std::abs(rest2 % kMsPerSecond)};
}

std::int32_t JoinArc(const CArcFields& f, bool southOrWest) {
  const std::int32_t v = f.milliseconds + f.seconds * kMsPerSecond + f.minutes * kMsPerMinute +
                         f.degrees * kMsPerDegree;
  return southOrWest ? -v : v;
}

std::string AltitudeText(std::int32_t centimetres) {
  // Widened first, so negating the lowest 32-bit value cannot overflow.
  const long long cm = centimetres;
  const long long magnitude = cm < 0 ? -cm : cm;
  std::string text = (cm < 0 ? "-" : "") + std::to_string(magnitude / 100);
  const long long hundredths = magnitude % 100;
  if (hundredths != 0) {
    text += '.';
    text += static_cast<char>('0' + hundredths / 10);
    // The second decimal is written only when it is not zero: 1230 gives "12.3" and 5 gives
    // "0.05".
    if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
  }
  return text;
}

bool AltitudeCentimetres(std::string_view text, std::int32_t* centimetres) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The digits of the mantissa without its point, and how many stand before the point.
  std::string digits;
  long long pointAt = 0;
  while (i < text.size() && IsDigit(text[i])) digits += text[i++];
  pointAt = static_cast<long long>(digits.size());
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) digits += text[i++];
  }
  if (digits.empty()) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == text.size()) return false;
    long long exponent = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    // The exponent stops growing past 100000, so it cannot overflow, and any non-zero mantissa
    // still ends out of range or at zero.
    pointAt += negativeExponent ? -exponent : exponent;
  }
  if (i != text.size()) return false;
  // Metres to centimetres moves the point two places; what stands after it is cut off.
  pointAt += 2;
  long long value = 0;
  constexpr long long kLimit = std::numeric_limits<std::int32_t>::max();
  // Reads pointAt digits and pads with zeros past the mantissa; a negative pointAt reads none and
  // gives 0. For "1e3", pointAt is 1+3+2=6, which gives 100000.
  for (long long d = 0; d < pointAt; ++d) {
    const int digit = d < static_cast<long long>(digits.size()) ? digits[d] - '0' : 0;
    value = value * 10 + digit;
    // kLimit + 1 lets the magnitude of the lowest 32-bit value through; the range is checked again
    // once the sign is applied.
    if (value > kLimit + 1) return false;
  }
  if (negative) value = -value;
  if (value < -kLimit - 1 || value > kLimit) return false;
  *centimetres = static_cast<std::int32_t>(value);
  return true;
}
