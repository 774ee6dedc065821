#pragma once
// A received frame after checking: code, length, checksum, payload, valid flag.

#include <cstddef>
#include <cstdint>
#include <vector>

class CFrame {
 public:
  bool IsValid() const { return m_valid; }
  // Does nothing on a valid frame; otherwise copies the payload and computes the checksum.
  void Build(std::uint8_t code, std::uint8_t length, const std::uint8_t* data);
  // raw = code, length, payload, checksum (unstuffed). Valid only when the checksum matches and
  // the first table row with this code has this length. A raw frame shorter than its length byte
  // says is dropped, never read past its end.
  void Parse(const std::uint8_t* raw, std::size_t size);
  void Parse(const std::vector<std::uint8_t>& raw) { Parse(raw.data(), raw.size()); }
  // Writes code, length, payload, checksum; returns length + 3, or 0 when invalid or too small.
  std::size_t Serialize(std::uint8_t* buffer, std::size_t size) const;

  std::uint8_t Code() const { return m_code; }
  std::uint8_t Length() const { return m_length; }
  std::uint8_t Checksum() const { return m_checksum; }
  const std::vector<std::uint8_t>& Payload() const { return m_payload; }

 private:
  std::uint8_t m_code = 0;
  std::uint8_t m_length = 0;
  std::uint8_t m_checksum = 0;
  std::vector<std::uint8_t> m_payload;
  bool m_valid = false;
};
