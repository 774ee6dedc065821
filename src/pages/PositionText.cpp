#include "pages/PositionText.h"

#include "dialogs/PositionConversions.h"
#include "res/StringTable.h"

namespace {
std::string FormatAngle(std::int32_t v, unsigned positiveId, unsigned otherId) {
  bool southOrWest = false;
  const CArcFields f = SplitArc(v, &southOrWest);
  std::string text = std::to_string(f.degrees);
  text += "\xC2\xB0";  // degree sign
  text += std::to_string(f.minutes);
  text += "'";
  text += std::to_string(f.seconds);
  text += "''";
  text += std::to_string(f.milliseconds);
  text += " ";
  text += LoadString(v > 0 ? positiveId : otherId);
  return text;
}
}  // namespace

std::string FormatLatitude(std::int32_t ms) { return FormatAngle(ms, kStrNorth, kStrSouth); }

std::string FormatLongitude(std::int32_t ms) { return FormatAngle(ms, kStrEast, kStrWest); }

std::string FormatAltitude(std::int32_t cm) {
  // Whole centimetres: integer arithmetic gives the same two decimals as rounding cm * 0.01,
  // and keeps the sign and the leading zero of altitudes under one metre.
  const std::int64_t v = cm;
  const std::int64_t a = v < 0 ? -v : v;
  std::string text = v < 0 ? "-" : "";
  text += std::to_string(a / 100);
  text += ".";
  const std::int64_t cents = a % 100;
  if (cents < 10) text += "0";
  text += std::to_string(cents);
  text += " ";
  text += LoadString(kStrMetres);
  return text;
}
