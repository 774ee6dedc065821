#pragma once
// One alarm record: eight single-byte texts, in the order of the alarm page's columns.

#include <array>
#include <cstddef>
#include <string>

inline constexpr std::size_t kAlarmFieldCount = 8;

enum EAlarmField : std::size_t {
  kFieldPcDate = 0,
  kFieldClockDate = 1,
  kFieldAlarmDisappear = 2,  // "A" raised, "D" cleared
  kFieldReference = 3,
  kFieldAlarmType = 4,
  kFieldUrgency = 5,
  kFieldId = 6,
  kFieldClockName = 7,
};

using CAlarmRecord = std::array<std::string, kAlarmFieldCount>;
