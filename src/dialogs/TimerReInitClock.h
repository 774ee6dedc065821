#pragma once
// The reboot countdown's clock: a worker that posts REMAIN_TIME (0, 0) to its target once a
// period while it runs. The countdown itself stays on the target's (user-interface) thread; this
// worker only sleeps and posts. Start and Stop are called on one thread, never from the worker.

#include "link/TickThread.h"

class CMessageTarget;

class TimerReInitClock : private CTickThread {
 public:
  static constexpr int kPeriodMs = 1000;

  TimerReInitClock() = default;
  ~TimerReInitClock() override;  // Stop()

  // Starts posting to `target` every `periodMs` milliseconds; does nothing while running or for a
  // period that is not positive. `target` must outlive the run (Stop() ends it).
  void Start(int periodMs, CMessageTarget& target);
  // Waits for the worker to leave: at most one pause step, never a whole period.
  void Stop();
  bool IsIdle() const { return !IsRunning(); }

 private:
  void OnTick() override;

  CMessageTarget* m_target = nullptr;  // written only while idle
};
