#pragma once
// Runs steps on the user-interface thread (the Qt application's thread) for the tick thread and
// waits for them, unless the engine is being destroyed: Stop() ends the wait at once and every
// step not yet begun is skipped. So a user-interface thread that joins the tick thread never
// waits on a tick thread that waits for it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CUserThreadCall {
 public:
  using Step = std::function<void()>;

  // Runs the steps in order on the user-interface thread and waits. True when all of them ran,
  // false when stopped before or meanwhile. Called on that thread itself, or with no Qt
  // application at all, the steps run directly. One calling thread at a time.
  bool Run(std::vector<Step> steps);
  // From now on Run returns false at once and queued steps are skipped. Any thread; lasting.
  void Stop();
  bool Stopping() const;

 private:
  struct CState {
    // Bit 31: stopped. Low bits: the last ticket whose steps have finished (or been skipped).
    std::atomic<std::uint32_t> word{0};
    bool Stopping() const;
    void Finish(std::uint32_t ticket);
  };
  static constexpr std::uint32_t kStopped = 0x80000000u;
  static constexpr std::uint32_t kTicketMask = 0x7FFFFFFFu;

  std::shared_ptr<CState> m_state = std::make_shared<CState>();  // outlives queued steps
  std::uint32_t m_ticket = 0;  // calling thread only
};
