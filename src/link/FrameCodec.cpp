/*
 * Computes the XOR checksum and produces the wire form of a frame. EncodeFrame lays out the code,
 * length byte, payload and checksum, then StuffFrame wraps them in STX and ETX and puts a DLE
 * before every framing byte inside.
 */
#include "link/FrameCodec.h"

#include "link/MessageTable.h"

std::uint8_t FrameChecksum(const std::uint8_t* bytes, std::size_t count) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    sum ^= bytes[i];
  }
  return sum;
}

std::vector<std::uint8_t> StuffFrame(const std::uint8_t* body, std::size_t count) {
  std::vector<std::uint8_t> wire;
  // This is the worst case: every byte escaped, plus STX and ETX.
  wire.reserve(2 * count + 2);
  wire.push_back(STX);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t b = body[i];
    if (b == STX || b == ETX || b == DLE) {
      wire.push_back(DLE);
    }
    wire.push_back(b);
  }
  wire.push_back(ETX);
  return wire;
}

std::vector<std::uint8_t> EncodeFrame(std::uint8_t code, const std::vector<std::uint8_t>& payload) {
  if (payload.size() > 255) {
    return {};  // the length byte cannot say it
  }
  std::vector<std::uint8_t> body;
  body.reserve(payload.size() + 3);
  body.push_back(code);
  body.push_back(static_cast<std::uint8_t>(payload.size()));
  body.insert(body.end(), payload.begin(), payload.end());
  // The checksum is taken before stuffing, over code, length and payload, so the receiver checks
  // it on the unstuffed body.
  body.push_back(FrameChecksum(body.data(), body.size()));
  return StuffFrame(body.data(), body.size());
}
