#pragma once
// The alarms watched in the clock's status word, in the order they are examined (and so the order
// of their records when several change in one report).

#include <array>
#include <cstdint>

#include "res/StringIds.h"

struct CAlarmMask {
  std::uint32_t mask;
  unsigned nameId;  // string table id of the alarm's name
};

inline constexpr std::array<CAlarmMask, 14> kAlarmMasks = {{
    {0x0000000C, kStrAlarmGpsCard},  // two bits, a change between two set values is raised again
    {0x00000001, kStrAlarmGpsUnlocked},
    {0x00000010, kStrAlarmSynchronisation},
    {0x00001000, kStrAlarmDistributedPps},
    {0x00000400, kStrAlarmPpsIn},
    {0x00000100, kStrAlarmPpsOut},
    {0x00000200, kStrAlarmInternalFrequency},
    {0x00000800, kStrAlarmFrequencyOutput},
    {0x00002000, kStrAlarmPhaseLimit},
    {0x00004000, kStrAlarmFrequencyLimit},
    {0x00040000, kStrAlarmAntennaLink},
    {0x00080000, kStrAlarmAntennaShort},
    {0x00020000, kStrAlarmBattery},
    {0x00008000, kStrAlarmOptionCard},
}};
