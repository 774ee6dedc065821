#pragma once
// Holds the bytes the clock sends and lets them go at the line's character rate, as a UART would
// (9600 bit/s 8O1: about 873 bytes a second). Bytes are handed over at most kLead ahead of the
// wire, and only once half of that lead fits, so the writer wakes about every 10 ms instead of
// once per byte.
// Without pacing every byte is released at once.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "SimClock.h"
#include "SimLine.h"

class CLinePacer {
 public:
  explicit CLinePacer(bool pacing, const CSimLine& line = kApplicationLine);

  void SetLine(const CSimLine& line) { m_line = line; }
  const CSimLine& Line() const { return m_line; }

  void Push(const std::vector<std::uint8_t>& bytes);
  std::size_t Queued() const { return m_queue.size(); }
  // Drops what is waiting (nobody is listening on the line).
  void Discard() { m_queue.clear(); }

  // The bytes that may be handed to the device now; Sent() must follow with the count written.
  std::vector<std::uint8_t> Ready(SimTime now) const;
  void Sent(std::size_t count, SimTime now);
  // When Ready() will next give something; kNever when nothing waits.
  SimTime NextRelease(SimTime now) const;

  // How far ahead of the wire bytes may be handed over.
  static constexpr SimTime kLead = 20 * kMillisecond;
  // A queue larger than this has nobody reading it: the oldest bytes go.
  static constexpr std::size_t kMaxQueued = 16 * 1024;

 private:
  std::size_t Allowance(SimTime now) const;

  bool m_pacing;
  CSimLine m_line;
  std::deque<std::uint8_t> m_queue;
  double m_busyUntilUs = 0;  // when the last byte handed over leaves the wire
};
