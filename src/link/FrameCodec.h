#pragma once
// Wire form of a frame: STX, stuffed (code, length, payload, XOR checksum), ETX.

#include <cstddef>
#include <cstdint>
#include <vector>

// XOR of every byte.
std::uint8_t FrameChecksum(const std::uint8_t* bytes, std::size_t count);
// STX + body with DLE before each STX/ETX/DLE + ETX. body = code, length, payload, checksum.
std::vector<std::uint8_t> StuffFrame(const std::uint8_t* body, std::size_t count);
// Builds the body (code, payload.size(), payload, checksum) and stuffs it; empty when the
// payload is longer than 255 bytes.
std::vector<std::uint8_t> EncodeFrame(std::uint8_t code, const std::vector<std::uint8_t>& payload);
