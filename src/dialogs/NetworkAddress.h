#pragma once
// An IPv4 address as the clock exchanges it (one 32-bit value, the leftmost byte most
// significant) and as the dialog shows it (four byte edits). No widgets.

#include <array>
#include <cstdint>

using CAddressBytes = std::array<std::uint8_t, 4>;

constexpr CAddressBytes AddressBytes(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

constexpr std::uint32_t AddressValue(const CAddressBytes& b) {
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
         std::uint32_t{b[3]};
}
