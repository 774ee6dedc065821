/*
 * Simulates the clock's text monitor. Receive collects bytes into lines, or during a wf data phase
 * feeds them raw to DataByte; lines go to Command, or to MemoryLine in MM mode. Every reply passes
 * through Answer into a due-time queue, which Poll empties into m_output while also timing out a
 * stalled data phase. The caller collects the text with TakeOutput and uses NextDue to know when
 * to poll again.
 */
#include "Monitor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A whole hexadecimal number of at most 8 digits (an optional 0x prefix allowed).
std::optional<std::uint32_t> Hex(const std::string& text) {
  std::string t = text;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) t = t.substr(2);
  // At most 8 digits, so the value always fits 32 bits.
  if (t.empty() || t.size() > 8) return std::nullopt;
  for (char c : t) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return static_cast<std::uint32_t>(std::strtoul(t.c_str(), nullptr, 16));
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

constexpr const char* kPrompt = "\r\n=>";

}  // namespace

CMonitor::CMonitor(CFlashMemory& flash, CFaults& faults, SimTime eraseTime)
    : m_flash(flash), m_faults(faults), m_eraseTime(eraseTime) {}

void CMonitor::Answer(std::string text, SimTime now, SimTime extra) {
  SimTime due = now + extra + m_faults.slowMonitor;
  // An answer is never due before the one queued ahead of it, so answers leave in order; every
  // answer also waits out slowMonitor.
  if (!m_answers.empty()) due = std::max(due, m_answers.back().due);
  m_answers.push_back({due, std::move(text)});
}

void CMonitor::Enter(SimTime now) {
  m_line.clear();
  m_lastWasCr = true;  // the "debug" line's own ending may still bring a line feed
  m_memoryAddress.reset();
  m_dataRemaining = 0;
  m_data.clear();
  m_dataDeadline = kNever;
  Answer(kPrompt, now);
}

void CMonitor::Receive(const std::uint8_t* bytes, std::size_t count, SimTime now) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t b = bytes[i];
    // Data bytes skip the deaf check and line handling, so CR, LF and NUL are stored as data.
    if (m_dataRemaining > 0) {
      DataByte(b, now);
      continue;
    }
    // Bytes arriving during an erase are dropped.
    if (now < m_deafUntil) continue;  // busy erasing
    // CR always ends a line; LF ends one unless it directly follows a CR, so CR LF is one line and
    // LF LF two empty ones.
    if (b == '\r' || (b == '\n' && !m_lastWasCr)) {
      m_lastWasCr = b == '\r';
      const std::string line = m_line;
      m_line.clear();
      Line(line, now);
      continue;
    }
    m_lastWasCr = false;
    if (b == '\n' || b == 0) continue;
    // Characters past 256 are dropped without notice.
    if (m_line.size() < 256) m_line.push_back(static_cast<char>(b));
  }
}

void CMonitor::DataByte(std::uint8_t b, SimTime now) {
  m_data.push_back(b);
  // The timeout restarts with each byte.
  m_dataDeadline = now + kDataTimeout;
  if (--m_dataRemaining > 0) return;
  // The whole chunk is written only after its last byte.
  m_flash.Write(m_dataAddress, m_data);
  m_data.clear();
  m_dataDeadline = kNever;
  // A LF right after the data ends a line instead of being taken as part of a CR LF.
  m_lastWasCr = false;
  Answer(std::string("\r\nWF DONE") + kPrompt, now);
}

void CMonitor::Line(const std::string& line, SimTime now) {
  if (m_memoryAddress) {
    MemoryLine(line, now);
  } else {
    Command(line, now);
  }
}

void CMonitor::Command(const std::string& line, SimTime now) {
  std::string text = line;
  // "MM 300004;L": the width rides on the address.
  std::string width;
  // The ';' split applies to every command, but only MM checks the width; "EF 0;X" erases as "EF
  // 0".
  if (const auto semi = text.find(';'); semi != std::string::npos) {
    width = Upper(text.substr(semi + 1));
    text = text.substr(0, semi);
  }
  const std::vector<std::string> w = Words(text);
  if (w.empty()) return;
  const std::string name = Upper(w[0]);
  // A missing or non-hex word gives no value, which fails the branch tests below.
  const auto arg = [&](std::size_t i) { return i < w.size() ? Hex(w[i]) : std::nullopt; };
  const std::string error = std::string("\r\nERROR") + kPrompt;

  if (name == "DEBUG" && w.size() == 1) {
    Answer(kPrompt, now);
  } else if (name == "EF" && (w.size() == 2 || w.size() == 3) && arg(1) && (w.size() == 2 || arg(2))) {
    const std::uint32_t size = w.size() == 3 ? *arg(2) : kDefaultEraseSize;
    m_flash.Erase(*arg(1), size);
    // The erase takes effect at once; deafness and the answer both last the erase time.
    m_deafUntil = now + m_eraseTime;
    Answer(std::string("\r\nEF DONE") + kPrompt, now, m_eraseTime);
  } else if (name == "WF" && w.size() == 3 && arg(1) && arg(2) && *arg(2) >= 1 && *arg(2) <= kMaxChunk) {
    // A swallowed request starts no data phase and gives no answer, so the bytes that follow are
    // read as lines.
    if (m_faults.noWfWait.Take()) return;  // swallowed: the program waits in vain
    m_dataAddress = *arg(1);
    m_dataRemaining = *arg(2);
    m_data.clear();
    m_dataDeadline = now + kDataTimeout;
    Answer("\r\nWF WAIT\r\n", now);
  } else if (name == "AP" && w.size() == 2 && arg(1)) {
    m_entryPoint = *arg(1);
    Answer(std::string("\r\nAP DONE") + kPrompt, now);
  } else if (name == "MM" && w.size() == 2 && arg(1) && (width.empty() || width == "L" || width == "W" || width == "B")) {
    m_memoryAddress = *arg(1);
    // Width B is 1 byte, W is 2, and L or none is 4.
    m_memoryWidth = width == "B" ? 1 : width == "W" ? 2 : 4;
    ShowMemory(now);
  } else if (name == "GO" && w.size() == 2 && arg(1)) {
    // The address is held until TakeGo finds the queue empty.
    m_go = *arg(1);
    Answer("\r\n", now);
  } else {
    Answer(error, now);
  }
}

void CMonitor::ShowMemory(SimTime now) {
  std::uint32_t v = 0;
  for (int i = 0; i < m_memoryWidth; ++i) v = v << 8 | m_flash.ReadByte(*m_memoryAddress + static_cast<std::uint32_t>(i));
  char buf[48];
  // With %0*X the value has 2 * width digits: two bytes 12 34 at 0x300004 show "MM 00300004
  // 1234?".
  std::snprintf(buf, sizeof buf, "\r\nMM %08X %0*X?", *m_memoryAddress, 2 * m_memoryWidth, v);
  Answer(buf, now);
}

void CMonitor::MemoryLine(const std::string& line, SimTime now) {
  const std::vector<std::string> w = Words(line);
  if (w.size() == 1 && w[0] == ".") {
    m_memoryAddress.reset();
    Answer(kPrompt, now);
    return;
  }
  if (w.size() == 1 && Hex(w[0])) {
    const std::uint32_t v = *Hex(w[0]);
    std::vector<std::uint8_t> bytes;
    // The value is written big-endian in width bytes, and higher bits are dropped: width 1 with
    // 0x1234 writes 0x34, ANDed into the flash.
    for (int i = m_memoryWidth - 1; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    m_flash.Write(*m_memoryAddress, bytes);
  } else if (!w.empty()) {
    // Anything else leaves memory mode and is taken as a command.
    m_memoryAddress.reset();
    Command(line, now);
    return;
  }
  *m_memoryAddress += static_cast<std::uint32_t>(m_memoryWidth);
  ShowMemory(now);
}

void CMonitor::Poll(SimTime now) {
  // This check runs first, so with no slow-monitor delay the timeout answer goes out in the same
  // poll.
  if (m_dataRemaining > 0 && now >= m_dataDeadline) {
    m_dataRemaining = 0;
    m_data.clear();
    m_dataDeadline = kNever;
    Answer(std::string("\r\nWF TIMEOUT") + kPrompt, now);
  }
  // The queue is ordered by due time, so the first answer not yet due stops the release.
  while (!m_answers.empty() && m_answers.front().due <= now) {
    m_output += m_answers.front().text;
    m_answers.pop_front();
  }
}

SimTime CMonitor::NextDue() const {
  // kNever when there is no data phase and no answer waiting.
  SimTime due = m_dataDeadline;
  if (!m_answers.empty()) due = std::min(due, m_answers.front().due);
  return due;
}

std::string CMonitor::TakeOutput() {
  std::string out;
  out.swap(m_output);
  return out;
}

std::optional<std::uint32_t> CMonitor::TakeGo() {
  // GO takes effect once its answer has gone out.
  if (!m_go || !m_answers.empty()) return std::nullopt;
  const auto go = m_go;
  m_go.reset();
  return go;
}
