// The running engine against a clock on a pseudo-terminal that sends one time report a second and
// answers each status request with a status report:
//   EngineCpu       CPU time of the engine's threads (tick and reader) as a share of one core.
//   TimeReportDelay delay from the last byte of a time report on the line to its TOD_DISPLAY post.
// CALVORAN_BENCH_SECONDS shortens the CPU run (default 60 s).

#include <benchmark/benchmark.h>
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "link/FrameCodec.h"
#include "link/TreatData.h"
#include "platform/Prompts.h"
#include "platform/PseudoTerminal.h"

namespace {
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

// CPU time used so far by the calling thread only; the difference between two readings on one
// thread gives that thread's share of a run.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time of every thread in the process. BM_EngineCpu removes the clock and main threads from it
// to leave the engine's threads.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Counts what the engine posts and remembers when the last time text came.
class CCountingTarget final : public CMessageTarget {
 public:
  // Runs on the engine's thread. The arrival time is stored before the count is raised, so a
  // reader that sees timeTexts change then reads this post's time or a later one.
  bool Post(CAppMessage msg) override {
    if (msg.id == AppMsg::TOD_DISPLAY) {
      lastTimeText.store(Clock::now().time_since_epoch().count());
      timeTexts.fetch_add(1);
    }
    posts.fetch_add(1);
    return true;
  }
  void Send(CAppMessage) override {}
  bool IsWindow() const override { return true; }
  using CMessageTarget::Post;
  using CMessageTarget::Send;

  // Stored as the steady clock's raw tick count so a time point fits in one atomic. It stays 0
  // until the first time text.
  std::atomic<Clock::rep> lastTimeText{0};
  std::atomic<int> timeTexts{0};
  std::atomic<int> posts{0};
};

class CBenchOwner final : public CEngineOwner {
 public:
  explicit CBenchOwner(std::string port) { m_line.port = std::move(port); }
  CMessageTarget& Target() override { return target; }
  bool IsClosing() const override { return false; }
  bool ShowDate() const override { return true; }
  bool ShowHour() const override { return true; }
  CLineSettings LineSettings() const override { return m_line; }
  void StorePortName(const std::string& port) override { m_line.port = port; }
  CCountingTarget target;

 private:
  CLineSettings m_line;
};

// Only the minute and second bytes vary with `second`: for example, 75 gives minute 1, second 15.
// The other payload bytes are fixed.
Bytes TimeReport(int second) {
  const auto s = static_cast<std::uint8_t>(second % 60);
  return EncodeFrame(0xC1, {5, 3, 0x07, 0xEA, 12, static_cast<std::uint8_t>(second / 60 % 60), s, 'G'});
}

// The 37 payload bytes are zero apart from bytes 3, 4 and 26. Byte 3 carries the low eight bits of
// `n`.
Bytes StatusReport(int n) {
  Bytes status(37, 0);
  status[3] = static_cast<std::uint8_t>(n);
  status[4] = 3;
  status[26] = 0x10;
  return EncodeFrame(0x50, status);
}

// A write that takes nothing is retried after 1 ms, so a full pseudo-terminal only slows the
// caller down.
void WriteAll(CPseudoTerminal& pty, const Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const int n = pty.Write(bytes.data() + done, static_cast<int>(bytes.size() - done));
    if (n > 0) done += static_cast<std::size_t>(n);
    else std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Waits up to `limitMs` for the engine's status request and drains whatever it wrote.
bool AwaitRequest(CPseudoTerminal& pty, int limitMs) {
  // The 50 ms poll bounds how long each round sleeps before the deadline and the count are checked
  // again. Any bytes count toward the 42, so extra output also ends the wait.
  const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
  std::size_t got = 0;
  while (Clock::now() < end && got < 42) {
    pollfd p{pty.MasterFd(), POLLIN, 0};
    ::poll(&p, 1, 50);
    std::uint8_t buffer[256];
    const int n = pty.Read(buffer, sizeof buffer);
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  return got >= 42;  // 0x50 request: STX, code, length, 37 zeros, checksum, ETX
}

// An unset, non-numeric, zero or negative value gives 60.
int BenchSeconds() {
  const char* s = std::getenv("CALVORAN_BENCH_SECONDS");
  const int v = s ? std::atoi(s) : 0;
  return v > 0 ? v : 60;
}

// The clock thread plays one second of traffic per round for BenchSeconds() rounds while the main
// thread only waits in join. The engine's CPU is then what the process used minus those two
// threads.
void BM_EngineCpu(benchmark::State& state) {
  CScriptedPrompts prompts;
  CPseudoTerminal pty;
  if (!pty.Open()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  const int seconds = BenchSeconds();
  for (auto _ : state) {
    CBenchOwner owner(pty.SlavePath());
    CTreatData engine;
    engine.Start(&owner, 100);
    if (!engine.HasPort()) {
      state.SkipWithError("the engine could not open the pseudo-terminal");
      return;
    }
    // Leaving text mode makes the engine send a frame, which is drained here so the clock thread's
    // first wait does not take it for a status request.
    engine.LeaveTextMode();
    AwaitRequest(pty, 200);  // the 0x12 frame

    std::atomic<double> clockCpu{0};
    std::atomic<int> answered{0};
    // For example, 0.9 s of process CPU, minus 0.3 s for the clock and 0.05 s for main, leaves
    // 0.55 s for the engine. Over 60 s of wall time that is about 0.92 % of a core.
    const double mainCpuStart = ThreadCpuSeconds();
    const double processStart = ProcessCpuSeconds();
    const auto wallStart = Clock::now();
    std::thread clock([&] {
      const double start = ThreadCpuSeconds();
      for (int s = 0; s < seconds; ++s) {
        // Each round's end is fixed from wallStart, not from the end of the previous round, so
        // time spent writing and waiting does not drift the one-second pace.
        const auto next = wallStart + std::chrono::seconds(s + 1);
        WriteAll(pty, TimeReport(s));
        // A round whose request does not come within 900 ms gets no status report and is not
        // counted as answered.
        if (AwaitRequest(pty, 900)) {
          WriteAll(pty, StatusReport(s));
          answered.fetch_add(1);
        }
        std::this_thread::sleep_until(next);
      }
      clockCpu.store(ThreadCpuSeconds() - start);
    });
    clock.join();
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const double engineCpu =
        ProcessCpuSeconds() - processStart - clockCpu.load() - (ThreadCpuSeconds() - mainCpuStart);
    state.SetIterationTime(wall);
    state.counters["engine_cpu_pct_of_core"] = 100.0 * engineCpu / wall;
    state.counters["engine_cpu_ms"] = engineCpu * 1e3;
    state.counters["reports_answered"] = answered.load();
    state.counters["posts"] = owner.target.posts.load();
  }
}
BENCHMARK(BM_EngineCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Measures, for up to 60 time reports, how long the engine takes from the report's last byte being
// written to its TOD_DISPLAY post.
void BM_TimeReportDelay(benchmark::State& state) {
  CScriptedPrompts prompts;
  CPseudoTerminal pty;
  if (!pty.Open()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  constexpr int kSamples = 60;
  for (auto _ : state) {
    CBenchOwner owner(pty.SlavePath());
    CTreatData engine;
    engine.Start(&owner, 100);
    if (!engine.HasPort()) {
      state.SkipWithError("the engine could not open the pseudo-terminal");
      return;
    }
    // The fixed seed gives the same sequence of phases on every run, so runs can be compared.
    std::mt19937 random(7);
    std::vector<double> delays;
    for (int i = 0; i < kSamples; ++i) {
      // A random phase against the tick, so the samples cover a whole tick period.
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % 100));
      const int before = owner.target.timeTexts.load();
      WriteAll(pty, TimeReport(i));
      const auto written = Clock::now();
      // The count is polled every 200 µs. After 2 s with no post the sample is dropped and the
      // next report is sent.
      while (owner.target.timeTexts.load() == before && Clock::now() - written < std::chrono::seconds(2)) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      if (owner.target.timeTexts.load() == before) continue;
      const Clock::time_point posted{Clock::duration{owner.target.lastTimeText.load()}};
      delays.push_back(std::chrono::duration<double, std::milli>(posted - written).count());
      // Drains the status request the engine writes after a time report, so it is not left on the
      // line when the next report is sent.
      AwaitRequest(pty, 200);
    }
    if (delays.empty()) {
      state.SkipWithError("no time text came");
      return;
    }
    // After sorting, the median is the element at index size/2, so with 60 samples it is the 31st
    // smallest.
    std::sort(delays.begin(), delays.end());
    // The iteration time is a fixed 1 s: the result is carried by the counters below.
    state.SetIterationTime(1.0);
    state.counters["median_ms"] = delays[delays.size() / 2];
    state.counters["max_ms"] = delays.back();
    state.counters["min_ms"] = delays.front();
    state.counters["samples"] = static_cast<double>(delays.size());
  }
}
BENCHMARK(BM_TimeReportDelay)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
