/*
 * Queues the clock's outgoing bytes and models the wire with m_busyUntilUs, the time the last
 * handed-over byte leaves. Ready offers what fits up to kLead ahead, Sent removes the bytes
 * written and moves the busy time on, and NextRelease says when to try again.
 */
#include "LinePacer.h"

#include <algorithm>
#include <cmath>

CLinePacer::CLinePacer(bool pacing, const CSimLine& line) : m_pacing(pacing), m_line(line) {}

void CLinePacer::Push(const std::vector<std::uint8_t>& bytes) {
  m_queue.insert(m_queue.end(), bytes.begin(), bytes.end());
  // The newest kMaxQueued bytes are kept.
  if (m_queue.size() > kMaxQueued) {
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(m_queue.size() - kMaxQueued));
  }
}

std::size_t CLinePacer::Allowance(SimTime now) const {
  if (!m_pacing) return m_queue.size();
  const double start = std::max(m_busyUntilUs, static_cast<double>(now));
  // The window runs from the later of wire-free and now up to now + kLead. On an idle line with a
  // byte time of 1000, a lead of 20000 fits 20 bytes.
  const double window = static_cast<double>(now + kLead) - start;
  if (window <= 0) return 0;
  const auto fits = static_cast<std::size_t>(std::floor(window / m_line.ByteTimeUs()));
  return std::min(fits, m_queue.size());
}

std::vector<std::uint8_t> CLinePacer::Ready(SimTime now) const {
  const std::size_t n = Allowance(now);
  return {m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(n)};
}

void CLinePacer::Sent(std::size_t count, SimTime now) {
  count = std::min(count, m_queue.size());
  m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(count));
  if (m_pacing && count > 0) {
    // An idle line starts counting from now, not from a busy time already past.
    m_busyUntilUs = std::max(m_busyUntilUs, static_cast<double>(now)) +
                    static_cast<double>(count) * m_line.ByteTimeUs();
  }
}

SimTime CLinePacer::NextRelease(SimTime now) const {
  if (m_queue.empty()) return kNever;
  if (!m_pacing) return now;
  // Wake when half the lead's worth of bytes (at least one) fits behind what is on the wire.
  const double byteTime = m_line.ByteTimeUs();
  const double batch = std::max(1.0, std::floor(static_cast<double>(kLead) / 2 / byteTime));
  const double due = std::max(m_busyUntilUs, static_cast<double>(now)) + batch * byteTime -
                     static_cast<double>(kLead);
  // The due time solves now + kLead - busy >= batch * byteTime. The +1 after ceil keeps rounding
  // from leaving the batch one byte short, and the result is never before now.
  return std::max(now, static_cast<SimTime>(std::ceil(due)) + 1);
}
