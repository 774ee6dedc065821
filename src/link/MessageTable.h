#pragma once
// The 26 messages the clock and the program exchange: command code, report code, payload length.

#include <array>
#include <cstdint>

#include "link/MessageCodes.h"

struct CMessageRow {
  std::uint8_t command;  // 0: the report has no command
  std::uint8_t report;
  std::uint8_t length;   // payload bytes
  std::uint8_t zero;
};

extern const std::array<CMessageRow, 26> kMessageTable;

// Each returns the first matching row in table order, or null.
const CMessageRow* FindByCommand(std::uint8_t code);
const CMessageRow* FindByReport(std::uint8_t code);
const CMessageRow* FindByCode(std::uint8_t code);  // command or report column
