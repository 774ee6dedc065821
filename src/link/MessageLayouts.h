#pragma once
// The fields of every message payload, written once. A run is `count` fields of `width` bytes
// from `offset`: widths 2, 4 and 8 are numbers (big-endian on the wire, host order in a body or
// a record), width 1 a byte or a raw block copied as it is. A command and its report share one
// row; a run that only one of them carries says so. The builders fill their fields in this order,
// the encoder turns a command's fields to wire order, the decoder a report's to host order, and
// whoever reads a report's record reads it through the same row.

#include <array>
#include <cstddef>
#include <cstdint>

#include "link/MessageCodes.h"

enum class ESide : std::uint8_t { kBoth, kCommand, kReport };

struct CFieldRun {
  std::uint8_t offset = 0;
  std::uint8_t width = 0;
  std::uint8_t count = 0;  // 0: an unused run
  ESide side = ESide::kBoth;
};

// How the decoder hands a report to the main window.
enum class EReportForm : std::uint8_t {
  kRecord,     // the converted payload, as a record
  kByte,       // the payload byte, zero-extended, as the value
  kSignedByte, // the payload byte, sign-extended, as the value
  kInt32,      // the 32-bit number, as the value
  kStatus,     // a record, also kept by the engine, bit 0 of its word inverted
  kTimeOfDay,  // never posted as such: a display text and the engine's time of day
  kCode,       // not decoded: the bare code, as an acknowledgement is
};

using CFieldRuns = std::array<CFieldRun, 10>;

struct CMessageLayout {
  std::uint8_t report;  // the command, where there is one, is the report without bit 0x40
  EReportForm form;
  CFieldRuns runs;
};

namespace MessageLayoutRows {
constexpr ESide kC = ESide::kCommand;
constexpr ESide kR = ESide::kReport;
constexpr EReportForm kRec = EReportForm::kRecord;

constexpr CFieldRuns kOneByte = {{{0, 1, 1}}};
constexpr CFieldRuns kOneInt32 = {{{0, 4, 1}}};
// Day, month, year, hour, minute, second.
constexpr CFieldRuns kDateTime = {{{0, 1, 2}, {2, 2, 1}, {4, 1, 3}}};
// Time reports: the date in the report's form, then hour, minute, second and reference letter.
constexpr CFieldRuns kTimeDate = {{{0, 1, 2, kR}, {2, 2, 1, kR}, {4, 1, 4, kR}}};

// A report with no row here reaches the main window as its bare code (acknowledgements among
// them); a command with no command runs goes out with an all-zero payload.
inline constexpr CMessageLayout kMessageLayouts[] = {
    {Report::kError, kRec, {{{0, 1, 2, kR}}}},  // refused command's code, error code
    {Report::kTodOutput, EReportForm::kByte, kOneByte},
    {Report::kEmissionPeriod, EReportForm::kInt32, kOneInt32},
    {Report::kVersion, kRec, {{{0, 4, 1, kR}, {4, 1, 2, kR}, {6, 4, 1, kR}}}},
    {Report::kGpsDateTime, kRec, kDateTime},
    // Mark 0x0000CAFE, warm-up, three reals, a second duration, two report-only bytes and reals,
    // two reals, a byte and two report-only bytes, a 6-byte block.
    {Report::kCharacteristics, kRec,
     {{{0, 4, 1, kC}, {4, 4, 1}, {8, 4, 3}, {20, 4, 1}, {24, 1, 2, kR}, {26, 4, 2, kR}, {34, 4, 2},
       {42, 1, 1}, {43, 1, 2, kR}, {45, 1, 6}}}},
    {Report::kReferenceOffset, kRec, {{{0, 1, 2}}}},  // hours, minutes
    {Report::kAntennaDelay, EReportForm::kInt32, kOneInt32},
    {Report::kLeapSecond, kRec, {{{0, 1, 2}, {2, 2, 2}}}},
    // Receiver mode, latitude, longitude, altitude, (13-17 unused) time reference flag.
    {Report::kGpsConfiguration, kRec, {{{0, 1, 1}, {1, 4, 3}, {18, 1, 1}}}},
    {Report::kDisplayFormat, EReportForm::kByte, kOneByte},  // the second payload byte stays 0
    {Report::kAlarmLimits, kRec, {{{0, 4, 2}, {8, 1, 2}}}},
    {Report::kDisciplining, EReportForm::kByte, kOneByte},
    // Status word, receiver mode, eight satellites with their signal-to-noise bytes, sigma,
    // latitude, longitude, altitude, two bytes. Cmd::kReinit is answered by it and sends zeros.
    {Report::kStatus, EReportForm::kStatus,
     {{{0, 4, 1, kR}, {4, 1, 17, kR}, {21, 2, 1, kR}, {23, 4, 3, kR}, {35, 1, 2, kR}}}},
    {Report::kInternalDateTime, kRec, kDateTime},
    {Report::kLinkMode, EReportForm::kCode, {{{0, 1, 1, kC}}}},  // 0 frames, 1 text
    // Three addresses, four flags, ten addresses.
    {Report::kNetwork, kRec, {{{0, 4, 3}, {12, 1, 4}, {16, 4, 10}}}},
    // Mark 0x0000CAFE, two integers, 6 + 6 + 3 doubles, 3 integers, 3 doubles, 2 integers,
    // 4 doubles, 8 integers, 1 double.
    {Report::kKalman, kRec,
     {{{0, 4, 1, kC}, {4, 4, 2}, {12, 8, 15}, {132, 4, 3}, {144, 8, 3}, {168, 4, 2}, {176, 8, 4},
       {208, 4, 8}, {240, 8, 1}}}},
    {Report::kSignedByte, EReportForm::kSignedByte, {{{0, 1, 1, kR}}}},
    {Report::kTimeDayMonthYear, EReportForm::kTimeOfDay, kTimeDate},
    {Report::kTimeMonthDayYear, EReportForm::kTimeOfDay, kTimeDate},
    // Day of the year, year.
    {Report::kTimeDayOfYear, EReportForm::kTimeOfDay, {{{0, 2, 2, kR}, {4, 1, 4, kR}}}},
    // Modified Julian Date as a double, letter.
    {Report::kTimeModifiedJulian, EReportForm::kTimeOfDay, {{{0, 8, 1, kR}, {8, 1, 1, kR}}}},
    // Modified Julian Day number, hour, minute, second, letter.
    {Report::kTimeModifiedJulianDay, EReportForm::kTimeOfDay, {{{0, 4, 1, kR}, {4, 1, 4, kR}}}},
};
}  // namespace MessageLayoutRows

using MessageLayoutRows::kMessageLayouts;

// The row of a report code, or null.
constexpr const CMessageLayout* FindReportLayout(std::uint8_t report) {
  for (const CMessageLayout& l : kMessageLayouts) {
    if (l.report == report) return &l;
  }
  return nullptr;
}

// The row of a command code (its report's row), or null.
constexpr const CMessageLayout* FindCommandLayout(std::uint8_t command) {
  return FindReportLayout(ReportOf(command));
}

constexpr bool Carries(const CFieldRun& run, ESide side) {
  return run.count != 0 && (run.side == ESide::kBoth || run.side == side);
}

// Bytes the side's runs reach: a payload must be at least this long.
constexpr std::size_t LayoutExtent(const CMessageLayout& layout, ESide side) {
  std::size_t end = 0;
  for (const CFieldRun& r : layout.runs) {
    const std::size_t e = r.offset + std::size_t{r.width} * r.count;
    if (Carries(r, side) && e > end) end = e;
  }
  return end;
}
