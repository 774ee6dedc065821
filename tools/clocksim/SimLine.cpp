/*
 * Renders a line's framing as text and parses that text back, refusing speeds outside 50..4000000
 * and any framing but 5..8 data bits, N, O or E parity and 1 or 2 stop bits.
 */
#include "SimLine.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

std::string CSimLine::Text() const {
  // Speed, then data bits, parity and stop bits, so 9600 with 8O1 reads "9600,8O1", the form
  // ParseSimLine takes back.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%u,%d%c%d", static_cast<unsigned>(baud), dataBits, parity,
                stopBits);
  return buf;
}

std::optional<CSimLine> ParseSimLine(const std::string& text) {
  const auto comma = text.find(',');
  if (comma == std::string::npos || comma == 0) return std::nullopt;
  const std::string speed = text.substr(0, comma);
  const std::string frame = text.substr(comma + 1);
  // Only digits before the comma, so a sign, blanks or other text that strtoul would skip or
  // accept are refused.
  for (char c : speed) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  const unsigned long baud = std::strtoul(speed.c_str(), nullptr, 10);
  if (baud < 50 || baud > 4000000 || frame.size() != 3) return std::nullopt;
  CSimLine line;
  line.baud = static_cast<std::uint32_t>(baud);
  // Each framing digit is taken by subtracting '0'; a non-digit gives a value outside the checked
  // ranges below and is refused, while a lowercase parity letter is accepted ("8o1" becomes 8O1).
  line.dataBits = frame[0] - '0';
  line.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(frame[1])));
  line.stopBits = frame[2] - '0';
  if (line.dataBits < 5 || line.dataBits > 8) return std::nullopt;
  if (line.parity != 'N' && line.parity != 'O' && line.parity != 'E') return std::nullopt;
  if (line.stopBits != 1 && line.stopBits != 2) return std::nullopt;
  return line;
}
