#include "link/TickThread.h"

#include <algorithm>
#include <chrono>

CTickThread::~CTickThread() { Stop(); }

void CTickThread::Start(int periodMs) {
  if (m_stop.load() == 0 || m_worker.joinable()) return;
  m_period.store(periodMs);
  m_stop.store(0);
  m_worker = std::thread([this] { Run(); });
}

void CTickThread::Stop() {
  m_stop.store(1);
  if (m_worker.joinable()) m_worker.join();
}

void CTickThread::Run() {
  using Clock = std::chrono::steady_clock;
  // The pause is slept in steps so that Stop() waits for at most one step, not a whole period;
  // two steps a period keep the extra wake-ups cheap.
  constexpr auto kStep = std::chrono::milliseconds(50);
  const auto period = std::chrono::milliseconds(m_period.load());
  while (m_stop.load() == 0) {
    const auto wake = Clock::now() + period;
    for (auto now = Clock::now(); now < wake && m_stop.load() == 0; now = Clock::now()) {
      std::this_thread::sleep_for(std::min<Clock::duration>(kStep, wake - now));
    }
    // A stop asked during the pause skips the tick.
    if (m_stop.load() != 0) break;
    OnTick();
  }
}
