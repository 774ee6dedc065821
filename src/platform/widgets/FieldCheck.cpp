/*
 * Validates dialog field text: integers within a range, decimal numbers, and lengths counted in
 * code points. Each check returns an empty string on success or a string-table message otherwise,
 * writing the output only on success. Blanks here are only spaces and tabs; the integer and number
 * checks trim them from both ends, while CheckLength counts the text as given.
 */
#include "platform/widgets/FieldCheck.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "res/StringTable.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string RangeMessage(long long min, long long max) {
  return FormatString(kStrIntegerBetween, std::to_string(min), std::to_string(max));
}
}  // namespace

std::string CheckInteger(std::string_view text, long long min, long long max, long long* out) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::string(LoadString(kStrEnterInteger));
  for (char c : s)
    if (!IsDigit(c)) return std::string(LoadString(kStrEnterInteger));
  // Accumulate negatively so the most negative value fits; more digits than fit is out of range.
  long long v = 0;
  for (char c : s) {
    int d = c - '0';
    // Refuses when v * 10 - d would go below the long long minimum; (min + d) / 10 truncates
    // toward zero, so with v at min / 10 only digits up to 8 pass.
    if (v < (std::numeric_limits<long long>::min() + d) / 10) return RangeMessage(min, max);
    v = v * 10 - d;
  }
  if (!negative) {
    // The minimum has no positive counterpart, so "9223372036854775808" without a '-' is out of
    // range.
    if (v == std::numeric_limits<long long>::min()) return RangeMessage(min, max);
    v = -v;
  }
  if (v < min || v > max) return RangeMessage(min, max);
  *out = v;
  return {};
}

std::string CheckNumber(std::string_view text, double* out) {
  std::string_view s = Trim(text);
  // Shape first: [sign] digits [. digits] [e [sign] digits], at least one mantissa digit.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // from_chars takes a '-' but no '+'.
  const std::size_t numberStart = !s.empty() && s.front() == '+' ? 1 : 0;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  // A lone sign or "." has no mantissa digits and is refused; ".5" and "5." both pass.
  if (digits == 0) return std::string(LoadString(kStrEnterNumber));
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return std::string(LoadString(kStrEnterNumber));
  }
  if (i != s.size()) return std::string(LoadString(kStrEnterNumber));
  double v = 0;
  auto [end, ec] = std::from_chars(s.data() + numberStart, s.data() + s.size(), v);
  // The shape check already covers the whole text; from_chars still refuses values it cannot
  // represent, e.g. "1e999" gives result_out_of_range, and isfinite keeps infinities out.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
    return std::string(LoadString(kStrEnterNumber));
  *out = v;
  return {};
}

std::string CheckLength(std::string_view text, int maxChars) {
  long long count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  if (count > maxChars) return FormatString(kStrMaxChars, std::to_string(maxChars));
  return {};
}
