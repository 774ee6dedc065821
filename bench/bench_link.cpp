// Receive path throughput: every byte pushed into the receive ring on its own (as the reader
// thread does), then one tick's work: frames cut out by the splitter and checked.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "link/ByteRing.h"
#include "link/Frame.h"
#include "link/FrameCodec.h"
#include "link/FrameSplitter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What the clock sends in `seconds`: one time report (0xC1) and one status report (0x50) a
// second. Dates, times and status fields run through values that need stuffing (2, 3, 16).
Bytes ClockTraffic(int seconds, int& frames) {
  Bytes stream;
  std::uint32_t noise = 12345;
  frames = 0;
  for (int s = 0; s < seconds; ++s) {
    const auto day = static_cast<std::uint8_t>(1 + s % 28);
    const auto month = static_cast<std::uint8_t>(1 + s % 12);
    const auto hour = static_cast<std::uint8_t>(s / 3600 % 24);
    const auto minute = static_cast<std::uint8_t>(s / 60 % 60);
    const auto second = static_cast<std::uint8_t>(s % 60);
    const Bytes time = {day, month, 0x07, 0xEA, hour, minute, second, 'G'};
    Bytes status(37);
    for (std::uint8_t& b : status) {
      noise = noise * 1103515245u + 12345u;
      const std::uint8_t r = static_cast<std::uint8_t>(noise >> 16);
      b = r % 8 == 0 ? static_cast<std::uint8_t>(0x02 + r % 3) : r;  // often 02, 03 or 04
    }
    status[5] = 0x10;
    for (const Bytes& f : {EncodeFrame(0xC1, time), EncodeFrame(0x50, status)}) {
      stream.insert(stream.end(), f.begin(), f.end());
      ++frames;
    }
  }
  return stream;
}

void BM_ReceivePushExtractParse(benchmark::State& state) {
  int expected = 0;
  const Bytes stream = ClockTraffic(static_cast<int>(state.range(0)), expected);
  CByteRing ring(512);
  CFrameSplitter splitter(512);
  for (auto _ : state) {
    for (std::uint8_t b : stream) {
      ring.Push(b);
    }
    splitter.Extract(ring);
    int valid = 0;
    for (const CRawFrame& raw : splitter.Frames()) {
      CFrame frame;
      frame.Parse(raw.data);
      valid += frame.IsValid() ? 1 : 0;
      benchmark::DoNotOptimize(frame.Payload().data());
    }
    if (valid != expected) {
      state.SkipWithError("a frame was lost or refused");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(stream.size()));
  state.counters["frames/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * expected, benchmark::Counter::kIsRate);
}

// 1 s of traffic per tick (the normal case) and 100 s (a backlog after a stall).
BENCHMARK(BM_ReceivePushExtractParse)->Arg(1)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
