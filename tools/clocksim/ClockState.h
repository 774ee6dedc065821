#pragma once
// What the simulated clock knows and says: its time, its settings, its status word and GPS view.
//
// Time: the clock counts one second per time-report period (a shorter period makes a faster
// clock), from a start time in UTC. GPS time runs 18 s ahead of UTC. The time reports follow the
// reference: 'G' GPS time (reference flag 0), 'U' UTC (flag 1, no local offset), 'L' local time
// (flag 1 and an offset), 'M' the internal time while disciplining is off.
//
// Settings: every report that a command writes back (0x01 -> 0x41, 0x0A -> 0x4A ...) is kept as
// its wire payload, so reading back shows exactly what was written.
//
// Status: the word the program shows (after it inverts bit 0 on receipt); bit 1 always carries the
// reference flag. A script of words advances one word per time report and keeps the last.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Calendar.h"
#include "SimClock.h"

// The error codes of report 0x40.
enum : std::uint8_t {
  kErrorCount = 0,
  kErrorIdent = 1,
  kErrorData = 2,
  kErrorInvalid = 3,
  kErrorLocked = 4,
};

inline constexpr int kGpsMinusUtc = 18;
// A healthy clock: GPS locked, disciplined (slaved), no alarm.
inline constexpr std::uint32_t kHealthyStatus = 0x80;

class CClockState {
 public:
  // startUtc: seconds since 1970 at `origin`; one clock second per `period`.
  CClockState(std::int64_t startUtc, SimTime origin, SimTime period);

  // Applies a command's payload; nothing when applied, else the error code to refuse it with.
  // Codes 0x10 and 0x12 are the simulator's (reboot, link mode) and are not handled here.
  std::optional<std::uint8_t> ApplyCommand(std::uint8_t code, const std::vector<std::uint8_t>& payload,
                                           SimTime now);
  // The payload answering a read request, of the message table's length; nothing for codes this
  // state does not answer (0x52, 0x40).
  std::optional<std::vector<std::uint8_t>> Report(std::uint8_t reportCode, SimTime now) const;

  // The time report in the current format: code 0xC1..0xC5.
  std::uint8_t TimeReportCode() const;
  std::vector<std::uint8_t> TimeReport(std::uint8_t code, SimTime now) const;
  // The time as a readable line, spoken in text mode.
  std::string TimeText(SimTime now) const;
  // Called once per time report sent: the status script moves on.
  void OnTimeReport();

  void SetStatusScript(const std::vector<std::uint32_t>& words);
  std::uint32_t StatusWord() const;  // as the program shows it
  std::uint32_t WireStatusWord() const { return StatusWord() ^ 1u; }
  char ReferenceLetter() const;
  void ForceLetter(std::optional<char> letter) { m_forcedLetter = letter; }

  // The clock's UTC seconds and the time its reports show (after reference and offset).
  std::int64_t UtcNow(SimTime now) const;
  std::int64_t ShownTime(SimTime now) const;
  int Format() const { return m_format; }

 private:
  void SetUtc(std::int64_t utc, SimTime now);
  std::vector<std::uint8_t>& Setting(std::uint8_t reportCode) { return m_settings.at(reportCode); }
  const std::vector<std::uint8_t>& Setting(std::uint8_t reportCode) const {
    return m_settings.at(reportCode);
  }
  std::vector<std::uint8_t> StatusPayload(SimTime now) const;
  std::vector<std::uint8_t> DatePayload(std::int64_t seconds) const;
  std::uint8_t ReferenceFlag() const;

  std::int64_t m_startUtc;
  SimTime m_origin;
  SimTime m_period;
  std::int64_t m_adjust = 0;  // seconds added by the date commands
  int m_format = 0;           // 0..4: time reports 0xC1..0xC5
  std::uint32_t m_status = kHealthyStatus;
  std::deque<std::uint32_t> m_script;
  std::optional<char> m_forcedLetter;
  std::map<std::uint8_t, std::vector<std::uint8_t>> m_settings;  // by report code
};
