#pragma once
// Field runs of a message payload and their conversion between wire order (big-endian) and host
// order. A run is `count` fields of `width` bytes from `offset`; widths 2, 4 and 8 are numbers,
// width 1 is a byte or a raw block copied as it is. Unused runs of a layout are all zero.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

struct CFieldRun {
  std::uint8_t offset;
  std::uint8_t width;
  std::uint8_t count;
};

using CFieldLayout = std::array<CFieldRun, 8>;

// Copies one field, swapping its bytes when the host is little-endian. Works in place too.
inline void ConvertField(std::uint8_t* dst, const std::uint8_t* src, std::size_t width) {
  std::uint8_t tmp[8];
  for (std::size_t i = 0; i < width; ++i) tmp[i] = src[i];
  const bool swap = std::endian::native == std::endian::little && width > 1;
  for (std::size_t i = 0; i < width; ++i) dst[i] = swap ? tmp[width - 1 - i] : tmp[i];
}

// Bytes a layout reaches: a payload must be at least this long.
inline std::size_t LayoutExtent(const CFieldLayout& layout) {
  std::size_t end = 0;
  for (const CFieldRun& r : layout) {
    const std::size_t e = r.offset + std::size_t{r.width} * r.count;
    if (r.count != 0 && e > end) end = e;
  }
  return end;
}

// Converts every field of `layout` from `src` into `dst`; bytes outside it are left alone.
inline void ConvertLayout(std::uint8_t* dst, const std::uint8_t* src, const CFieldLayout& layout) {
  for (const CFieldRun& r : layout) {
    for (std::size_t k = 0; k < r.count; ++k) {
      const std::size_t at = r.offset + k * r.width;
      ConvertField(dst + at, src + at, r.width);
    }
  }
}
