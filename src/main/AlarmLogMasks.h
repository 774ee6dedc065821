#pragma once
// The alarms watched in the clock's status word, in the order they are examined (and so the order
// of their records when several change in one report).

#include <array>
#include <cstdint>

struct CAlarmMask {
  std::uint32_t mask;
  unsigned nameId;  // string table id of the alarm's name
};

inline constexpr std::array<CAlarmMask, 14> kAlarmMasks = {{
    {0x0000000C, 314},  // "Gps card": two bits, a change between two set values is raised again
    {0x00000001, 328},  // "GPS Unlocked"
    {0x00000010, 316},  // "Synchronisation"
    {0x00001000, 321},  // "Distributed PPS"
    {0x00000400, 319},  // "PPS in"
    {0x00000100, 317},  // "PPS out"
    {0x00000200, 318},  // "Internal frequency"
    {0x00000800, 320},  // "Frequency output"
    {0x00002000, 322},  // "Phase limit"
    {0x00004000, 323},  // "Frequency limit"
    {0x00040000, 326},  // "Antenna link"
    {0x00080000, 327},  // "Antenna short circuit"
    {0x00020000, 325},  // "Battery status"
    {0x00008000, 324},  // "Option card distribution"
}};
