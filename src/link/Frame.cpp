/*
 * Builds, parses and writes out the unstuffed body of a frame: code, length, payload and XOR
 * checksum. Build and Parse each fill the frame only once; after either succeeds, the valid flag
 * makes later calls no-ops, and Serialize writes nothing until it is set. Parse accepts a body
 * only when its checksum matches and the message table gives its code the same length.
 */
#include "link/Frame.h"

#include <algorithm>

#include "link/FrameCodec.h"
#include "link/MessageTable.h"

void CFrame::Build(std::uint8_t code, std::uint8_t length, const std::uint8_t* data) {
  if (m_valid) {
    return;
  }
  m_code = code;
  m_length = length;
  m_payload.assign(data, data + length);
  // XOR is associative, so this equals the XOR over code, length and payload; for example, code
  // 0x01, length 1 and payload 0x05 give 0x05.
  m_checksum = static_cast<std::uint8_t>(code ^ length ^ FrameChecksum(data, length));
  m_valid = true;
}

void CFrame::Parse(const std::uint8_t* raw, std::size_t size) {
  if (m_valid || raw == nullptr || size < 2) {
    return;
  }
  const std::uint8_t code = raw[0];
  const std::uint8_t length = raw[1];
  // The length byte is not trusted: a body too short for it is dropped, never read past.
  if (size < std::size_t{length} + 3) {
    return;
  }
  // The checksum follows the payload, so with length 4 it is raw[6]; the size check above already
  // demanded at least 7 bytes.
  const std::uint8_t checksum = raw[length + 2];
  if (FrameChecksum(raw, std::size_t{length} + 2) != checksum) {
    return;
  }
  // Only the first row carrying this code decides the length.
  const CMessageRow* row = FindByCode(code);
  if (row == nullptr || row->length != length) {
    return;
  }
  m_code = code;
  m_length = length;
  m_checksum = checksum;
  m_payload.assign(raw + 2, raw + 2 + length);
  m_valid = true;
}

std::size_t CFrame::Serialize(std::uint8_t* buffer, std::size_t size) const {
  // The sum is taken in size_t, so length 255 gives 258 and does not wrap.
  const std::size_t total = std::size_t{m_length} + 3;
  if (!m_valid || buffer == nullptr || size < total) {
    return 0;
  }
  buffer[0] = m_code;
  buffer[1] = m_length;
  std::copy(m_payload.begin(), m_payload.end(), buffer + 2);
  buffer[m_length + 2] = m_checksum;
  return total;
}
