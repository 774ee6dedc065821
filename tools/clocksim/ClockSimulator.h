#pragma once
// The simulated clock, fed with the bytes the program sends and polled for what it says.
//
// Modes: text (the clock's state after the program left it; a readable time line each second),
// frames (a time report each second, answers to read requests, acknowledgements of commands),
// booting (silent after command 0x10 or the monitor's GO, then frames), and the monitor (a text
// dialogue entered by a "debug" line from any other mode).
//
// Frames received: a bad checksum is dropped; a code missing from the message table is refused
// with error 1, a length that differs from the table's with error 0. A command is acknowledged by
// a frame with its own code carrying back what was received, and applied; a read request (a
// report code) is answered with the clock's current value. In text mode only the link-mode command
// 0x12 is heard.
//
// No threads and no clock of its own: everything happens in Receive() and Poll(), at the time the
// CSimClock gives.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ClockState.h"
#include "Faults.h"
#include "FlashMemory.h"
#include "Monitor.h"
#include "SimClock.h"
#include "SimLine.h"
#include "link/ByteRing.h"
#include "link/FrameSplitter.h"

struct CSimSettings {
  SimTime period = kSecond;        // between time reports; one clock second
  SimTime bootTime = 3 * kSecond;  // silent after a reboot
  SimTime eraseTime = 5 * kSecond; // the monitor's flash erase
  bool startInFrames = false;
  std::int64_t startUtc = 946684800;  // 2000-01-01 00:00:00 UTC
  CSimLine line = kApplicationLine;   // the application's framing; the monitor's is kMonitorLine
  unsigned seed = 1;                  // noise bytes
};

class CClockSimulator {
 public:
  enum class EMode { Text, Frames, Booting, Monitor };

  CClockSimulator(CSimClock& clock, const CSimSettings& settings);

  // Bytes from the program.
  void Receive(const std::uint8_t* bytes, std::size_t count);
  // Does what is due now: time reports, the end of a boot or a silence, monitor answers.
  void Poll();
  // When Poll() next has something to do.
  SimTime NextDue() const;
  // Bytes for the program, in order.
  std::vector<std::uint8_t> TakeOutput();

  EMode Mode() const { return m_mode; }
  static const char* ModeName(EMode mode);
  // The framing the clock speaks now: its application line, or the monitor's while booting and in
  // the monitor.
  CSimLine Line() const;
  // The line as the host last found it (the program's speed on a pseudo-terminal); shown by
  // Describe().
  void SetWireLine(const CSimLine& line) { m_wireLine = line; }

  // Restarts the clock as command 0x10 does (also the way out of the monitor).
  void Reboot() { StartBoot(); }
  void GoSilent(SimTime duration);
  bool Silent() const;
  void RequestHangup() { m_hangup = true; }
  bool HangupRequested() const { return m_hangup; }
  void RequestQuit() { m_quit = true; }
  bool QuitRequested() const { return m_quit; }

  CClockState& State() { return m_state; }
  CFaults& Faults() { return m_faults; }
  CFlashMemory& Flash() { return m_flash; }
  CMonitor& Monitor() { return m_monitor; }
  const CSimSettings& Settings() const { return m_settings; }
  // One line: mode, wire line, status word, format, reference, silence.
  std::string Describe() const;

  // Told of every event worth a line in a verbose log.
  std::function<void(const std::string&)> m_log;

 private:
  void Log(const std::string& text) const;
  bool ScanForDebug(std::uint8_t b);
  void HandleFrames();
  void HandleFrame(const std::vector<std::uint8_t>& raw);
  void HandleCommand(std::uint8_t code, const std::vector<std::uint8_t>& payload);
  void HandleRequest(std::uint8_t code);
  void Refuse(std::uint8_t code, std::uint8_t error);
  void SendFrame(std::uint8_t code, std::vector<std::uint8_t> payload);
  void SendText(const std::string& text);
  void SetMode(EMode mode);
  void StartBoot();
  void EnterMonitor();
  void ScheduleReports(SimTime now);

  CSimClock& m_clock;
  CSimSettings m_settings;
  CClockState m_state;
  CFaults m_faults;
  CFlashMemory m_flash;
  CMonitor m_monitor;
  CByteRing m_ring{512};
  CFrameSplitter m_splitter{512};
  EMode m_mode;
  SimTime m_nextReport = kNever;
  SimTime m_bootUntil = kNever;
  SimTime m_silentUntil = 0;
  bool m_hangup = false;
  bool m_quit = false;
  std::vector<std::uint8_t> m_output;
  std::minstd_rand m_noise;
  std::optional<CSimLine> m_wireLine;

  // Looks for a "debug" line among the bytes outside frames.
  bool m_scanInFrame = false;
  bool m_scanEscape = false;
  std::string m_scanLine;
};
