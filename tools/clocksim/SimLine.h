#pragma once
// A serial line's framing as the clock counts it: speed, parity ('N', 'O', 'E'), data bits, stop
// bits. Written "9600,8O1" on the command line and in the simulator's messages.

#include <cstdint>
#include <optional>
#include <string>

struct CSimLine {
  std::uint32_t baud = 9600;
  char parity = 'O';
  int dataBits = 8;
  int stopBits = 1;

  // Start bit + data bits + parity bit + stop bits: 11 for 8O1, 10 for 8N1.
  int BitsPerByte() const { return 1 + dataBits + (parity == 'N' ? 0 : 1) + stopBits; }
  // Time one character takes on the wire, in microseconds (1145.8 for 9600 8O1).
  double ByteTimeUs() const { return 1e6 * BitsPerByte() / baud; }
  std::string Text() const;
  bool operator==(const CSimLine&) const = default;
};

// The line the clock's application speaks, and the one its boot monitor speaks (the download's).
inline constexpr CSimLine kApplicationLine{9600, 'O', 8, 1};
inline constexpr CSimLine kMonitorLine{19200, 'N', 8, 1};

// "9600,8O1" (also "19200,8N1", "4800,7E2"); nothing when malformed.
std::optional<CSimLine> ParseSimLine(const std::string& text);
