#pragma once
// The local-time offset between the clock's two signed bytes (hours, minutes) and what the time
// reference dialog shows: a sign radio and two unsigned numbers.

#include <cstdint>

struct CShownOffset {
  std::uint8_t negative = 0;  // 1: "-" checked
  std::uint8_t hours = 0;
  std::uint8_t minutes = 0;
  bool operator==(const CShownOffset&) const = default;
};

struct CSentOffset {
  std::int8_t hours = 0;
  std::int8_t minutes = 0;
  bool operator==(const CSentOffset&) const = default;
};

// "+" when either byte is above 0, else "-" with both negated.
CShownOffset ShownOffset(std::int8_t hours, std::int8_t minutes);
// Both numbers negated as signed bytes when "-" is checked.
CSentOffset SentOffset(std::uint8_t negative, std::uint8_t hours, std::uint8_t minutes);
