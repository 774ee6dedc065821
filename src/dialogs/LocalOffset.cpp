/*
 * Converts the clock's signed offset bytes to a sign radio with two magnitudes, and back.
 */
#include "dialogs/LocalOffset.h"

CShownOffset ShownOffset(std::int8_t hours, std::int8_t minutes) {
  // Example: (-5, -30) gives "-", 5, 30. A zero offset (0, 0) shows "-" with 0 and 0.
  if (hours > 0 || minutes > 0)
    return {0, static_cast<std::uint8_t>(hours), static_cast<std::uint8_t>(minutes)};
  return {1, static_cast<std::uint8_t>(-hours), static_cast<std::uint8_t>(-minutes)};
}

CSentOffset SentOffset(std::uint8_t negative, std::uint8_t hours, std::uint8_t minutes) {
  if (!negative) return {static_cast<std::int8_t>(hours), static_cast<std::int8_t>(minutes)};
  return {static_cast<std::int8_t>(-hours), static_cast<std::int8_t>(-minutes)};
}
