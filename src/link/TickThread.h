#pragma once
// A periodic worker: sleeps its period, then ticks, until stopped. Ticks are therefore one period
// apart plus the time each tick takes. A subclass must call Stop() in its own destructor, before
// its OnTick() becomes unreachable; Stop() is never called from the worker itself.

#include <atomic>
#include <thread>

class CTickThread {
 public:
  CTickThread() = default;
  virtual ~CTickThread();  // Stop()
  CTickThread(const CTickThread&) = delete;
  CTickThread& operator=(const CTickThread&) = delete;

  // Only when stopped: starts the worker with a pause of `periodMs` milliseconds between ticks.
  void Start(int periodMs);
  // Only when running: asks the worker to leave and waits for it without limit: at most 50 ms of
  // its pause, or the tick under way.
  void Stop();
  bool IsRunning() const { return m_stop.load() == 0; }
  int Period() const { return m_period.load(); }

 protected:
  virtual void OnTick() = 0;

 private:
  void Run();

  std::atomic<int> m_period{-1};
  std::atomic<int> m_stop{1};  // 1 while not running
  std::thread m_worker;
};
