#pragma once
// Every message code of the link, by name. A command goes from the program to the clock and is
// acknowledged by a frame of its own code; the matching report, the clock's answer to a read
// request, carries the command code with bit 0x40 set.

#include <cstdint>

enum : std::uint8_t { STX = 0x02, ETX = 0x03, DLE = 0x10 };

constexpr std::uint8_t ReportOf(std::uint8_t command) {
  return static_cast<std::uint8_t>(command | 0x40);
}

namespace Cmd {
inline constexpr std::uint8_t kTodOutput = 0x01;
inline constexpr std::uint8_t kEmissionPeriod = 0x02;
inline constexpr std::uint8_t kVersion = 0x03;  // never sent: only its report is asked for
inline constexpr std::uint8_t kGpsDateTime = 0x04;
inline constexpr std::uint8_t kCharacteristics = 0x06;
inline constexpr std::uint8_t kReferenceOffset = 0x07;
inline constexpr std::uint8_t kAntennaDelay = 0x08;
inline constexpr std::uint8_t kLeapSecond = 0x09;
inline constexpr std::uint8_t kGpsConfiguration = 0x0A;  // receiver mode, position, reference flag
inline constexpr std::uint8_t kReserved = 0x0C;          // neither sent nor asked for
inline constexpr std::uint8_t kDisplayFormat = 0x0D;
inline constexpr std::uint8_t kAlarmLimits = 0x0E;
inline constexpr std::uint8_t kDisciplining = 0x0F;
inline constexpr std::uint8_t kReinit = 0x10;  // answered by the status report
inline constexpr std::uint8_t kInternalDateTime = 0x11;
inline constexpr std::uint8_t kLinkMode = 0x12;  // 0 frames, 1 text
inline constexpr std::uint8_t kNetwork = 0x17;
inline constexpr std::uint8_t kKalman = 0x19;
inline constexpr std::uint8_t kSignedByte = 0x1D;  // never sent
}  // namespace Cmd

namespace Report {
inline constexpr std::uint8_t kError = 0x40;  // a command was refused: its code, an error code
inline constexpr std::uint8_t kTodOutput = ReportOf(Cmd::kTodOutput);
inline constexpr std::uint8_t kEmissionPeriod = ReportOf(Cmd::kEmissionPeriod);
inline constexpr std::uint8_t kVersion = ReportOf(Cmd::kVersion);
inline constexpr std::uint8_t kGpsDateTime = ReportOf(Cmd::kGpsDateTime);
inline constexpr std::uint8_t kCharacteristics = ReportOf(Cmd::kCharacteristics);
inline constexpr std::uint8_t kReferenceOffset = ReportOf(Cmd::kReferenceOffset);
inline constexpr std::uint8_t kAntennaDelay = ReportOf(Cmd::kAntennaDelay);
inline constexpr std::uint8_t kLeapSecond = ReportOf(Cmd::kLeapSecond);
inline constexpr std::uint8_t kGpsConfiguration = ReportOf(Cmd::kGpsConfiguration);
inline constexpr std::uint8_t kReserved = ReportOf(Cmd::kReserved);
inline constexpr std::uint8_t kDisplayFormat = ReportOf(Cmd::kDisplayFormat);
inline constexpr std::uint8_t kAlarmLimits = ReportOf(Cmd::kAlarmLimits);
inline constexpr std::uint8_t kDisciplining = ReportOf(Cmd::kDisciplining);
inline constexpr std::uint8_t kStatus = ReportOf(Cmd::kReinit);
inline constexpr std::uint8_t kInternalDateTime = ReportOf(Cmd::kInternalDateTime);
inline constexpr std::uint8_t kLinkMode = ReportOf(Cmd::kLinkMode);
inline constexpr std::uint8_t kNetwork = ReportOf(Cmd::kNetwork);
inline constexpr std::uint8_t kKalman = ReportOf(Cmd::kKalman);
inline constexpr std::uint8_t kSignedByte = ReportOf(Cmd::kSignedByte);
// Time of day, sent by the clock on its own, in the form chosen by Cmd::kDisplayFormat (0 to 4).
inline constexpr std::uint8_t kTimeDayMonthYear = 0xC1;
inline constexpr std::uint8_t kTimeMonthDayYear = 0xC2;
inline constexpr std::uint8_t kTimeDayOfYear = 0xC3;
inline constexpr std::uint8_t kTimeModifiedJulian = 0xC4;      // a double, days and fraction
inline constexpr std::uint8_t kTimeModifiedJulianDay = 0xC5;  // day number, hour, minute, second
}  // namespace Report
