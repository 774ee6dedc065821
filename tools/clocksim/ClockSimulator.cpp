/*
 * Simulates the clock behind the serial line. Host bytes come into Receive, are buffered in a ring
 * and split into frames, and each frame is checked and answered as a command or a request. Poll,
 * driven by the caller at NextDue, sends time reports on a fixed grid, either framed or as text,
 * and also ends a boot. A line ending in "debug" switches to the monitor. m_faults injects
 * refusals, withheld acknowledgements, noise, bad lengths and bad checksums. Everything sent
 * collects in m_output until TakeOutput.
 */
#include "ClockSimulator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "link/Frame.h"
#include "link/FrameCodec.h"
#include "link/MessageTable.h"

namespace {

// Formats as "0x" with two upper-case hex digits, e.g. 18 gives "0x12".
std::string Hex2(std::uint8_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", v);
  return buf;
}

// Compares only the last five characters, lowering the line's side since kWord is already lower
// case, so "go DEBUG" matches.
bool EndsWithDebug(const std::string& line) {
  static const std::string kWord = "debug";
  if (line.size() < kWord.size()) return false;
  const std::string tail = line.substr(line.size() - kWord.size());
  return std::equal(tail.begin(), tail.end(), kWord.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

CClockSimulator::CClockSimulator(CSimClock& clock, const CSimSettings& settings)
    : m_clock(clock),
      m_settings(settings),
      m_state(settings.startUtc, clock.Now(), settings.period),
      m_monitor(m_flash, m_faults, settings.eraseTime),
      m_mode(settings.startInFrames ? EMode::Frames : EMode::Text),
      m_noise(settings.seed) {
  // Anchors the report grid one period after creation.
  ScheduleReports(clock.Now());
}

const char* CClockSimulator::ModeName(EMode mode) {
  switch (mode) {
    case EMode::Text: return "text";
    case EMode::Frames: return "frames";
    case EMode::Booting: return "booting";
    case EMode::Monitor: return "monitor";
  }
  return "?";
}

void CClockSimulator::Log(const std::string& text) const {
  if (m_log) m_log(text);
}

// While booting or in the monitor the line uses kMonitorLine, whatever the settings name.
CSimLine CClockSimulator::Line() const {
  return m_mode == EMode::Booting || m_mode == EMode::Monitor ? kMonitorLine : m_settings.line;
}

bool CClockSimulator::Silent() const { return m_clock.Now() < m_silentUntil; }

void CClockSimulator::GoSilent(SimTime duration) {
  // A negative duration is clamped to zero, which makes the line alive at once.
  m_silentUntil = m_clock.Now() + std::max<SimTime>(duration, 0);
  Log(duration > 0 ? "line silent for " + std::to_string(duration / kMillisecond) + " ms" : "line alive");
}

void CClockSimulator::SetMode(EMode mode) {
  if (mode == m_mode) return;
  Log(std::string("mode ") + ModeName(m_mode) + " -> " + ModeName(mode));
  m_mode = mode;
}

void CClockSimulator::ScheduleReports(SimTime now) {
  // The clock keeps its second whatever it is doing: the next slot after `now` on the grid that
  // started at its creation.
  if (m_nextReport == kNever) {
    m_nextReport = now + m_settings.period;
  } else if (m_nextReport <= now) {
    // Moves to the first slot strictly after now. Example with period 1000: next 5000, now 7500
    // gives 5000+3*1000=8000; now exactly 5000 gives 6000.
    m_nextReport += ((now - m_nextReport) / m_settings.period + 1) * m_settings.period;
  }
}

void CClockSimulator::StartBoot() {
  m_bootUntil = m_clock.Now() + m_settings.bootTime;
  SetMode(EMode::Booting);
}

void CClockSimulator::EnterMonitor() {
  m_bootUntil = kNever;
  SetMode(EMode::Monitor);
  m_monitor.Enter(m_clock.Now());
}

// Watches for "debug" outside frames. Bytes between STX and ETX are skipped, and a DLE makes the
// next byte, even an escaped ETX, count as data. Outside frames it keeps the last 64 printable
// characters, and CR or LF tests and clears them.
bool CClockSimulator::ScanForDebug(std::uint8_t b) {
  if (m_scanInFrame) {
    if (m_scanEscape) {
      m_scanEscape = false;
    } else if (b == DLE) {
      m_scanEscape = true;
    } else if (b == ETX) {
      m_scanInFrame = false;
    }
    return false;
  }
  if (b == STX) {
    m_scanInFrame = true;
    m_scanEscape = false;
    // An STX drops any partial text line, so a frame in the middle of a line splits it.
    m_scanLine.clear();
    return false;
  }
  if (b == '\r' || b == '\n') {
    const bool hit = EndsWithDebug(m_scanLine);
    m_scanLine.clear();
    return hit;
  }
  if (b >= 0x20 && b < 0x7F) {
    m_scanLine.push_back(static_cast<char>(b));
    if (m_scanLine.size() > 64) m_scanLine.erase(0, m_scanLine.size() - 64);
  }
  return false;
}

void CClockSimulator::Receive(const std::uint8_t* bytes, std::size_t count) {
  // While silent, incoming bytes are dropped too.
  if (Silent()) return;  // the line is dead both ways
  const SimTime now = m_clock.Now();
  std::size_t i = 0;
  if (m_mode != EMode::Monitor) {
    for (; i < count; ++i) {
      m_ring.Push(bytes[i]);
      if (ScanForDebug(bytes[i])) {
        // Skips the CR or LF that completed "debug", so only the bytes after it go to the monitor.
        ++i;
        // Frames that arrived before "debug" are answered while still in the old mode.
        HandleFrames();
        Log("\"debug\" received");
        m_scanInFrame = false;
        EnterMonitor();
        break;
      }
    }
    HandleFrames();
  }
  if (m_mode == EMode::Monitor && i < count) m_monitor.Receive(bytes + i, count - i, now);
}

void CClockSimulator::HandleFrames() {
  m_splitter.Extract(m_ring);
  // The ring is still drained in Booting and Monitor, but the frames found are thrown away.
  if (m_mode != EMode::Frames && m_mode != EMode::Text) return;  // a booting clock hears nothing
  for (const CRawFrame& raw : m_splitter.Frames()) HandleFrame(raw.data);
}

void CClockSimulator::HandleFrame(const std::vector<std::uint8_t>& d) {
  // At least code, length and checksum; the checksum covers every byte but the last.
  if (d.size() < 3 || FrameChecksum(d.data(), d.size() - 1) != d.back()) {
    Log("frame with a bad checksum dropped");
    return;
  }
  const std::uint8_t code = d[0];
  const bool text = m_mode == EMode::Text;
  const CMessageRow* row = FindByCode(code);
  // The length byte must match both the payload actually received and the table's length. In text
  // mode a bad frame is dropped silently; in frames mode a known code is refused with kErrorCount
  // and an unknown one with kErrorIdent.
  if (!row || d[1] != d.size() - 3 || row->length != d[1]) {
    if (!text) Refuse(code, row ? kErrorCount : kErrorIdent);
    return;
  }
  CFrame frame;
  frame.Parse(d);
  if (!frame.IsValid()) return;
  if (text && code != 0x12) return;  // speaking text, the clock only hears the mode command
  // Codes in the command table change state; any other valid code is a request for a report.
  if (FindByCommand(code)) {
    HandleCommand(code, frame.Payload());
  } else {
    HandleRequest(code);
  }
}

void CClockSimulator::Refuse(std::uint8_t code, std::uint8_t error) {
  Log("command " + Hex2(code) + " refused with error " + std::to_string(error));
  SendFrame(0x40, {code, error});
}

void CClockSimulator::HandleCommand(std::uint8_t code, const std::vector<std::uint8_t>& payload) {
  // A scripted refusal is checked first, so the refused command changes nothing.
  if (const auto error = m_faults.TakeRefusal(code)) {
    Refuse(code, *error);
    return;
  }
  // Only 0 (frames) and 1 (text) are accepted for the mode command.
  if (code == 0x12 && payload.at(0) > 1) {
    Refuse(code, kErrorData);
    return;
  }
  // 0x10 and 0x12 act on the simulator itself after the acknowledgement, not on the clock state.
  if (code != 0x10 && code != 0x12) {
    if (const auto error = m_state.ApplyCommand(code, payload, m_clock.Now())) {
      Refuse(code, *error);
      return;
    }
  }
  Log("command " + Hex2(code) + " applied");
  if (m_faults.TakeNoAck(code)) {
    Log("acknowledgement of " + Hex2(code) + " withheld");
  } else {
    // The echo is queued before the mode changes, so switching to text is still acknowledged with
    // a frame.
    SendFrame(code, payload);  // the echo acknowledges
  }
  if (code == 0x10) {
    StartBoot();
  } else if (code == 0x12) {
    SetMode(payload[0] ? EMode::Text : EMode::Frames);
  }
}

void CClockSimulator::HandleRequest(std::uint8_t code) {
  if (code == 0x52) {
    // Answers with the current mode: 1 for text, 0 otherwise.
    SendFrame(code, {static_cast<std::uint8_t>(m_mode == EMode::Text ? 1 : 0)});
    return;
  }
  if (auto payload = m_state.Report(code, m_clock.Now())) {
    SendFrame(code, std::move(*payload));
  } else {
    // A request that the state has no report for is refused with kErrorInvalid.
    Refuse(code, kErrorInvalid);
  }
}

// Output order per frame: filler bytes, then any one-off burst, then the stuffed frame. Nothing is
// queued while silent.
void CClockSimulator::SendFrame(std::uint8_t code, std::vector<std::uint8_t> payload) {
  if (Silent()) return;
  // Noise the splitter drops: never a byte that would open, close or escape a frame.
  for (int i = 0; i < m_faults.garbageBytes; ++i) {
    std::uint8_t b;
    do {
      b = static_cast<std::uint8_t>(m_noise() & 0xFF);
    } while (b == STX || b == ETX || b == DLE);
    m_output.push_back(b);
  }
  if (m_faults.burstBytes > 0) {
    // Pairs of DLE stand for one DLE byte and leave the frame's STX unescaped; other noise may
    // hold STX, ETX or DLE anywhere, so it ends with a byte that escapes nothing.
    for (std::size_t i = 0; i < m_faults.burstBytes; ++i)
      m_output.push_back(m_faults.burstDle ? std::uint8_t{DLE}
                                            : static_cast<std::uint8_t>(m_noise() & 0xFF));
    // An odd count gets one more DLE so the DLEs pair up: a burst of 3 sends 4.
    if (m_faults.burstDle && m_faults.burstBytes % 2 != 0) m_output.push_back(DLE);
    if (!m_faults.burstDle) m_output.push_back(0x20);
    Log("noise burst of " + std::to_string(m_faults.burstBytes) + " bytes");
    // The burst is used once; later frames come without it.
    m_faults.burstBytes = 0;
  }
  if (m_faults.badLength.Take()) {
    // The length byte is built from the padded payload, so it matches the frame but is one more
    // than the table's length for that code.
    payload.push_back(0);
    Log("frame " + Hex2(code) + " sent one byte long");
  }
  std::vector<std::uint8_t> body{code, static_cast<std::uint8_t>(payload.size())};
  body.insert(body.end(), payload.begin(), payload.end());
  std::uint8_t checksum = FrameChecksum(body.data(), body.size());
  if (m_faults.badChecksum.Take()) {
    // Inverting every bit always changes the checksum.
    checksum ^= 0xFF;
    Log("frame " + Hex2(code) + " sent with a bad checksum");
  }
  body.push_back(checksum);
  const std::vector<std::uint8_t> wire = StuffFrame(body.data(), body.size());
  m_output.insert(m_output.end(), wire.begin(), wire.end());
}

void CClockSimulator::SendText(const std::string& text) {
  // Sent as is in any mode; only silence stops it.
  if (Silent()) return;
  m_output.insert(m_output.end(), text.begin(), text.end());
}

void CClockSimulator::Poll() {
  const SimTime now = m_clock.Now();
  if (m_mode == EMode::Booting && now >= m_bootUntil) {
    m_bootUntil = kNever;
    // A finished boot always comes back in frames mode.
    SetMode(EMode::Frames);
  }
  if (m_mode == EMode::Monitor) {
    m_monitor.Poll(now);
    SendText(m_monitor.TakeOutput());
    if (const auto go = m_monitor.TakeGo()) {
      char buf[48];
      std::snprintf(buf, sizeof buf, "application started at 0x%08X", *go);
      Log(buf);
      // A go command from the monitor boots the application, which comes back speaking frames.
      StartBoot();
    }
  }
  if (now >= m_nextReport) {
    // A slot that falls while silent, booting or in the monitor is skipped rather than delayed,
    // because the grid still moves on.
    if (!Silent()) {
      if (m_mode == EMode::Frames) {
        const std::uint8_t code = m_state.TimeReportCode();
        SendFrame(code, m_state.TimeReport(code, now));
        m_state.OnTimeReport();
      } else if (m_mode == EMode::Text) {
        SendText(m_state.TimeText(now));
      }
    }
    ScheduleReports(now);
  }
}

SimTime CClockSimulator::NextDue() const {
  SimTime due = m_nextReport;
  // The earliest pending event: next report, end of boot, monitor work, or end of silence, so the
  // caller wakes when the line comes back.
  if (m_mode == EMode::Booting) due = std::min(due, m_bootUntil);
  if (m_mode == EMode::Monitor) due = std::min(due, m_monitor.NextDue());
  const SimTime now = m_clock.Now();
  if (now < m_silentUntil) due = std::min(due, m_silentUntil);
  return due;
}

std::vector<std::uint8_t> CClockSimulator::TakeOutput() {
  std::vector<std::uint8_t> out;
  // The swap leaves m_output empty for the next frames.
  out.swap(m_output);
  return out;
}

std::string CClockSimulator::Describe() const {
  char buf[160];
  std::snprintf(buf, sizeof buf, "mode %s, line %s, status 0x%08X, format %d, reference %c%s",
                ModeName(m_mode), m_wireLine.value_or(Line()).Text().c_str(), m_state.StatusWord(), m_state.Format(),
                m_state.ReferenceLetter(), m_clock.Now() < m_silentUntil ? ", silent" : "");
  return buf;
}
