#pragma once
// Colours of the status pages, as COLORREF values (0x00BBGGRR).

#include <cstdint>

namespace PageColor {
inline constexpr std::uint32_t kRed = 0x0000FF;
inline constexpr std::uint32_t kGreen = 0x00C000;
inline constexpr std::uint32_t kAmber = 0x00C0FF;
inline constexpr std::uint32_t kLightCyan = 0xFFFFC0;
inline constexpr std::uint32_t kBlue = 0xFF0000;
inline constexpr std::uint32_t kBlack = 0x000000;
// What the boxes are built with, before the first report paints them.
inline constexpr std::uint32_t kInitialText = 0x000008;
inline constexpr std::uint32_t kInitialBack = 0x000005;
}  // namespace PageColor
