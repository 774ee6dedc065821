/*
 * Builds and reads frame payloads field by field in big-endian order. CWireWriter appends
 * integers, floats as their IEEE bit patterns, raw bytes and zero padding. The free functions read
 * or patch a field at a byte offset.
 */
#pragma once
// Big-endian fields of a frame payload, as the clock lays them out.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Appends fields in wire order.
class CWireWriter {
 public:
  CWireWriter& U8(std::uint8_t v) {
    m_bytes.push_back(v);
    return *this;
  }
  CWireWriter& U16(std::uint16_t v) { return Big(v, 2); }
  CWireWriter& U32(std::uint32_t v) { return Big(v, 4); }
  // Negative values go out as two's complement, so -1 becomes FF FF FF FF.
  CWireWriter& I32(std::int32_t v) { return Big(static_cast<std::uint32_t>(v), 4); }
  CWireWriter& F32(float v) { return Big(std::bit_cast<std::uint32_t>(v), 4); }
  CWireWriter& F64(double v) { return Big(std::bit_cast<std::uint64_t>(v), 8); }
  CWireWriter& Raw(const std::vector<std::uint8_t>& v) {
    m_bytes.insert(m_bytes.end(), v.begin(), v.end());
    return *this;
  }
  CWireWriter& Zeros(std::size_t n) {
    m_bytes.insert(m_bytes.end(), n, 0);
    return *this;
  }
  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

 private:
  // Emits the low `width` bytes, most significant first: U16(0x1234) appends 0x12, then 0x34.
  CWireWriter& Big(std::uint64_t v, int width) {
    for (int i = width - 1; i >= 0; --i) m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  std::vector<std::uint8_t> m_bytes;
};

inline std::uint16_t WireU16(const std::vector<std::uint8_t>& p, std::size_t at) {
  // vector::at throws std::out_of_range when a field runs past the payload's end.
  return static_cast<std::uint16_t>(p.at(at) << 8 | p.at(at + 1));
}
inline std::uint32_t WireU32(const std::vector<std::uint8_t>& p, std::size_t at) {
  return static_cast<std::uint32_t>(p.at(at)) << 24 | static_cast<std::uint32_t>(p.at(at + 1)) << 16 |
         static_cast<std::uint32_t>(p.at(at + 2)) << 8 | p.at(at + 3);
}
inline std::int32_t WireI32(const std::vector<std::uint8_t>& p, std::size_t at) {
  return static_cast<std::int32_t>(WireU32(p, at));
}
inline double WireF64(const std::vector<std::uint8_t>& p, std::size_t at) {
  // Joins two big-endian halves and reinterprets them as a double, the reverse of F64.
  const std::uint64_t v = static_cast<std::uint64_t>(WireU32(p, at)) << 32 | WireU32(p, at + 4);
  return std::bit_cast<double>(v);
}
// Overwrites four bytes in place, most significant first, to patch a field of a payload already
// built.
inline void PutWireU32(std::vector<std::uint8_t>& p, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p.at(at + i) = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}
