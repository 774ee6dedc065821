/*
 * Holds the message table (command code, report code, payload length) and looks rows up by code,
 * each lookup returning the first match in table order. A compile-time check makes sure each
 * payload length covers the fields the layout rows put on the report side and, for rows with a
 * command, on the command side. Report::kStatus appears twice, first without a command and then
 * with Cmd::kReinit, so a lookup of the status code finds the command-less row.
 */
#include "link/MessageTable.h"

#include "link/MessageLayouts.h"

// Command code, report code, payload length, 0. A command cell of 0: the report has no command.
constexpr std::array<CMessageRow, 26> kMessageTable = {{
    {0, Report::kTimeDayMonthYear, 8, 0},
    {0, Report::kTimeMonthDayYear, 8, 0},
    {0, Report::kTimeDayOfYear, 8, 0},
    {0, Report::kTimeModifiedJulian, 9, 0},
    {0, Report::kTimeModifiedJulianDay, 8, 0},
    {Cmd::kTodOutput, Report::kTodOutput, 1, 0},
    {0, Report::kStatus, 37, 0},
    {Cmd::kEmissionPeriod, Report::kEmissionPeriod, 4, 0},
    {Cmd::kReinit, Report::kStatus, 37, 0},
    {Cmd::kGpsDateTime, Report::kGpsDateTime, 7, 0},
    {Cmd::kCharacteristics, Report::kCharacteristics, 51, 0},
    {Cmd::kReferenceOffset, Report::kReferenceOffset, 2, 0},
    {Cmd::kAntennaDelay, Report::kAntennaDelay, 4, 0},
    {Cmd::kLeapSecond, Report::kLeapSecond, 6, 0},
    {Cmd::kGpsConfiguration, Report::kGpsConfiguration, 19, 0},
    {Cmd::kDisplayFormat, Report::kDisplayFormat, 2, 0},
    {Cmd::kAlarmLimits, Report::kAlarmLimits, 10, 0},
    {Cmd::kVersion, Report::kVersion, 10, 0},
    {Cmd::kLinkMode, Report::kLinkMode, 1, 0},
    {Cmd::kDisciplining, Report::kDisciplining, 1, 0},
    {Cmd::kInternalDateTime, Report::kInternalDateTime, 7, 0},
    {Cmd::kReserved, Report::kReserved, 70, 0},
    {Cmd::kSignedByte, Report::kSignedByte, 1, 0},
    {Cmd::kNetwork, Report::kNetwork, 56, 0},
    {Cmd::kKalman, Report::kKalman, 248, 0},
    {Report::kError, Report::kError, 2, 0},
}};

namespace {

// Each payload length covers its message's fields.
constexpr bool LayoutsFitTheirRows() {
  for (const CMessageRow& row : kMessageTable) {
    // A report without a layout row has no fields to fit, so its row is skipped.
    const CMessageLayout* layout = FindReportLayout(row.report);
    // For example, the Kalman row has length 248, and its last run starts at 240 with one 8-byte
    // field, reaching exactly 248.
    if (layout != nullptr &&
        (LayoutExtent(*layout, ESide::kReport) > row.length ||
         (row.command != 0 && LayoutExtent(*layout, ESide::kCommand) > row.length)))
      return false;
  }
  return true;
}
// A row too short for its fields stops the build instead of failing at run time.
static_assert(LayoutsFitTheirRows(), "a message's fields must fit its payload length");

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
    // The error row carries 0x40 in both columns, so either test finds it.
    return (row.command != 0 && row.command == code) || row.report == code;
  });
}
