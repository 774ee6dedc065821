#pragma once
// Numbers in big-endian order (most significant byte first), as the clock and its firmware
// images write them.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Copies one field of `width` bytes, swapping them when the host is little-endian; both ways
// alike. Works in place too.
inline void ConvertField(std::uint8_t* dst, const std::uint8_t* src, std::size_t width) {
  std::uint8_t tmp[8];
  for (std::size_t i = 0; i < width; ++i) tmp[i] = src[i];
  const bool swap = std::endian::native == std::endian::little && width > 1;
  for (std::size_t i = 0; i < width; ++i) dst[i] = swap ? tmp[width - 1 - i] : tmp[i];
}

// The number of type T stored big-endian at `p`.
template <class T>
T ReadBigEndian(const std::uint8_t* p) {
  static_assert(std::is_arithmetic_v<T> && sizeof(T) <= 8);
  std::uint8_t host[sizeof(T)];
  ConvertField(host, p, sizeof(T));
  T v;
  std::memcpy(&v, host, sizeof v);
  return v;
}
