#include "link/MessageTable.h"

// Command code, report code, payload length, 0. A command cell of 0: the report has no command.
const std::array<CMessageRow, 26> kMessageTable = {{
    {0x00, 0xC1, 8, 0},    // time of day, day/month/year
    {0x00, 0xC2, 8, 0},    // time of day, month/day/year
    {0x00, 0xC3, 8, 0},    // time of day, day of year/year
    {0x00, 0xC4, 9, 0},    // time of day, Modified Julian Date as a double
    {0x00, 0xC5, 8, 0},    // time of day, Modified Julian Day with hour/minute/second
    {0x01, 0x41, 1, 0},    // TOD link output
    {0x00, 0x50, 37, 0},   // status report
    {0x02, 0x42, 4, 0},    // TOD emission period
    {0x10, 0x50, 37, 0},   // clock re-initialisation / status report
    {0x04, 0x44, 7, 0},    // GPS date and hour
    {0x06, 0x46, 51, 0},   // clock characteristics
    {0x07, 0x47, 2, 0},    // time reference offset
    {0x08, 0x48, 4, 0},    // antenna delay correction
    {0x09, 0x49, 6, 0},    // leap second
    {0x0A, 0x4A, 19, 0},   // GPS configuration
    {0x0D, 0x4D, 2, 0},    // date and hour format
    {0x0E, 0x4E, 10, 0},   // alarm limits
    {0x03, 0x43, 10, 0},   // clock version
    {0x12, 0x52, 1, 0},    // link mode (frames or text)
    {0x0F, 0x4F, 1, 0},    // disciplining
    {0x11, 0x51, 7, 0},    // internal date and hour
    {0x0C, 0x4C, 70, 0},   // accepted when received, never sent
    {0x1D, 0x5D, 1, 0},    // signed one-byte report
    {0x17, 0x57, 56, 0},   // network configuration
    {0x19, 0x59, 248, 0},  // Kalman parameters
    {0x40, 0x40, 2, 0},    // error report: a command was refused
}};

namespace {

template <class Match>
const CMessageRow* FindFirst(Match match) {
  for (const CMessageRow& row : kMessageTable) {
    if (match(row)) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

// A command cell of 0 stands for "no command", so code 0 never matches it: otherwise a frame
// with code 0 would pass as the first time report's command.
const CMessageRow* FindByCommand(std::uint8_t code) {
  return FindFirst(
      [code](const CMessageRow& row) { return row.command != 0 && row.command == code; });
}

const CMessageRow* FindByReport(std::uint8_t code) {
  return FindFirst([code](const CMessageRow& row) { return row.report == code; });
}

const CMessageRow* FindByCode(std::uint8_t code) {
  return FindFirst([code](const CMessageRow& row) {
    return (row.command != 0 && row.command == code) || row.report == code;
  });
}
