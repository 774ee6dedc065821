// The reboot countdown's worker: REMAIN_TIME once a period to a live target, nothing to a closed
// one, and a stop that never waits out a whole period. Runs under ThreadSanitizer in CI.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "dialogs/TimerReInitClock.h"
#include "platform/AppMessage.h"

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Records what the worker posts (and every attempt); closing it makes IsWindow() false, as a
// dialog's target is once the dialog goes away.
class CRecordingTarget final : public CMessageTarget {
 public:
  bool Post(CAppMessage msg) override {
    ++m_attempts;
    if (!m_open.load()) return false;
    std::lock_guard lock(m_mutex);
    m_posted.push_back({msg.id, msg.wParam, msg.lParam});
    m_changed.notify_all();
    return true;
  }
  void Send(CAppMessage msg) override { Post(std::move(msg)); }
  bool IsWindow() const override { return m_open.load(); }
  void Close() { m_open.store(false); }

  struct CPosted {
    unsigned id;
    WParam w;
    LParam l;
  };
  // Waits (at most 5 s) until `count` messages have come; returns what came.
  std::vector<CPosted> WaitFor(std::size_t count) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, 5s, [&] { return m_posted.size() >= count; });
    return m_posted;
  }
  std::size_t Attempts() const { return m_attempts.load(); }
  std::size_t Count() {
    std::lock_guard lock(m_mutex);
    return m_posted.size();
  }

 private:
  std::atomic<bool> m_open{true};
  std::atomic<std::size_t> m_attempts{0};
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<CPosted> m_posted;
};

TEST(TimerReInitClockTest, PostsRemainTimeEveryPeriodUntilStopped) {
  CRecordingTarget target;
  TimerReInitClock timer;
  EXPECT_TRUE(timer.IsIdle());
  timer.Start(2, target);
  EXPECT_FALSE(timer.IsIdle());
  const auto posted = target.WaitFor(3);
  timer.Stop();
  EXPECT_TRUE(timer.IsIdle());
  ASSERT_GE(posted.size(), 3u);
  for (const auto& p : posted) {
    EXPECT_EQ(p.id, AppMsg::REMAIN_TIME);
    EXPECT_EQ(p.w, 0);
    EXPECT_EQ(p.l, 0);
  }
  const std::size_t afterStop = target.Count();
  timer.Start(2, target);  // a stopped timer starts again
  EXPECT_GE(target.WaitFor(afterStop + 1).size(), afterStop + 1);
}

TEST(TimerReInitClockTest, StopDoesNotWaitOutTheWholePeriod) {
  CRecordingTarget target;
  TimerReInitClock timer;
  timer.Start(60000, target);
  const auto start = Clock::now();
  timer.Stop();
  EXPECT_LT(Clock::now() - start, 5s);
  EXPECT_EQ(target.Count(), 0u) << "a stop during the pause skips the tick";
}

TEST(TimerReInitClockTest, StartWhileRunningOrWithoutPeriodDoesNothing) {
  CRecordingTarget first, second;
  TimerReInitClock timer;
  timer.Start(0, first);
  EXPECT_TRUE(timer.IsIdle());
  timer.Start(2, first);
  timer.Start(2, second);  // ignored: the first run goes on
  first.WaitFor(2);
  timer.Stop();
  EXPECT_EQ(second.Count(), 0u);
}

// The dialog's target closes before the timer is deleted: a closed target is not posted to.
TEST(TimerReInitClockTest, ClosedTargetGetsNothing) {
  CRecordingTarget target;
  target.Close();
  TimerReInitClock timer;
  timer.Start(1, target);
  std::this_thread::sleep_for(30ms);
  timer.Stop();
  EXPECT_EQ(target.Attempts(), 0u);
}

// The dialog closes its target and deletes the timer while the worker may be posting; once the
// timer is gone nothing more arrives.
TEST(TimerReInitClockTest, DestroyingMidRunIsSafe) {
  for (int round = 0; round < 20; ++round) {
    CRecordingTarget target;
    {
      TimerReInitClock timer;
      timer.Start(1, target);
      target.WaitFor(static_cast<std::size_t>(round % 3));
      if (round % 2) target.Close();
    }
    const std::size_t atDestruction = target.Attempts();
    std::this_thread::sleep_for(3ms);
    EXPECT_EQ(target.Attempts(), atDestruction);
  }
}
}  // namespace
