/*
 * Checks the splitter that cuts unstuffed frame bodies out of ring bytes. Each case is a list of
 * ticks: the tick's input is pushed, Extract runs, and the frames completed in that tick are
 * compared. The splitter keeps a partial frame, or a pending DLE, from one tick to the next. The
 * ring itself must be empty after every tick. A final test sends one body far longer than the 512
 * given at construction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "link/LegendName.h"
#include "link/ByteRing.h"
#include "link/FrameSplitter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct CTick {
  Bytes input;
  // Only the frames completed in this tick's Extract. An empty list means the tick completes none.
  std::vector<Bytes> frames;  // completed by this tick
};

struct CSplitCase {
  const char* legend;
  std::vector<CTick> ticks;
};

std::vector<Bytes> RunTick(CFrameSplitter& splitter, CByteRing& ring, const Bytes& input) {
  for (std::uint8_t b : input) {
    ring.Push(b);
  }
  splitter.Extract(ring);
  std::vector<Bytes> frames;
  for (const CRawFrame& f : splitter.Frames()) {
    frames.push_back(f.data);
  }
  return frames;
}

// One trace, "split after DLE: ordinary bytes are skipped": 02 01 10 ends a tick with a DLE
// pending. In the next tick 0x41 and 0x42 are skipped, 0x03 is taken as data, 0x05 is data, and
// the last 0x03 ends the frame as {01, 03, 05}. In "second STX restarts", the body starts fresh at
// the later STX.
const CSplitCase kSplitCases[] = {
    {"noise before a frame is dropped",
     {{{0x41, 0x02, 0x01, 0x01, 0x05, 0x05, 0x03}, {{0x01, 0x01, 0x05, 0x05}}}}},
    {"stuffed ETX is data",
     {{{0x02, 0x41, 0x01, 0x10, 0x03, 0x42, 0x03}, {{0x41, 0x01, 0x03, 0x42}}}}},
    {"every framing byte stuffed",
     {{{0x02, 0x10, 0x02, 0x10, 0x03, 0x10, 0x10, 0x03}, {{0x02, 0x03, 0x10}}}}},
    {"frame split inside its body",
     {{{0x02, 0x01, 0x01}, {}}, {{0x05, 0x05, 0x03}, {{0x01, 0x01, 0x05, 0x05}}}}},
    {"frame split right after its STX",
     {{{0x41, 0x02}, {}}, {{0x01, 0x01, 0x05, 0x05, 0x03}, {{0x01, 0x01, 0x05, 0x05}}}}},
    {"split after DLE: next tick's ETX is data",
     {{{0x02, 0x01, 0x01, 0x10}, {}}, {{0x03, 0x04, 0x03}, {{0x01, 0x01, 0x03, 0x04}}}}},
    {"split after DLE: next tick's STX is data, not a restart",
     {{{0x02, 0x07, 0x10}, {}}, {{0x02, 0x03}, {{0x07, 0x02}}}}},
    {"split after DLE: ordinary bytes are skipped until a framing byte",
     {{{0x02, 0x01, 0x10}, {}}, {{0x41, 0x42, 0x03, 0x05, 0x03}, {{0x01, 0x03, 0x05}}}}},
    {"second STX restarts the frame",
     {{{0x02, 0x02, 0x01, 0x01, 0x05, 0x05, 0x03}, {{0x01, 0x01, 0x05, 0x05}}}}},
    {"unfinished frame dropped at the next STX, also across ticks",
     {{{0x02, 0x07, 0x08}, {}}, {{0x02, 0x01, 0x03}, {{0x01}}}}},
    {"ETX and DLE outside a frame are ignored",
     {{{0x03, 0x10, 0x02, 0x01, 0x03}, {{0x01}}}}},
    {"two frames in one tick with noise between",
     {{{0x02, 0x0A, 0x03, 0xFF, 0x41, 0x02, 0x0B, 0x0C, 0x03}, {{0x0A}, {0x0B, 0x0C}}}}},
    {"empty frame", {{{0x02, 0x03}, {Bytes{}}}}},
    {"frames of a tick are not listed again by the next",
     {{{0x02, 0x01, 0x03}, {{0x01}}}, {{}, {}}, {{0x55}, {}}}},
};

class FrameSplitterTest : public ::testing::TestWithParam<CSplitCase> {};

TEST_P(FrameSplitterTest, CutsTheExpectedFramesTickByTick) {
  CByteRing ring(512);
  CFrameSplitter splitter(512);
  const CSplitCase& c = GetParam();
  for (std::size_t t = 0; t < c.ticks.size(); ++t) {
    EXPECT_EQ(RunTick(splitter, ring, c.ticks[t].input), c.ticks[t].frames) << "tick " << t;
    // HasFrames must be true exactly when this tick completed a frame, so the frames of one tick
    // are not reported again by the next.
    EXPECT_EQ(splitter.HasFrames(), !c.ticks[t].frames.empty()) << "tick " << t;
    // Extract drains the ring every tick. Any unfinished frame lives in the splitter, not in the
    // ring.
    EXPECT_EQ(ring.Count(), 0u) << "tick " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameSplitterTest, ::testing::ValuesIn(kSplitCases),
                         CLegendName());

}  // namespace

// i * 7 walks over all byte values, so 0x02, 0x03 and 0x10 occur and are stuffed. The 1500-byte
// body is fed in 333-byte slices, the last one shorter, and must still come out as one frame equal
// to the body.
TEST(FrameSplitterLongTest, BodyLongerThanTheAssemblyRingArrivesWholeOverTicks) {
  CByteRing ring(512);
  CFrameSplitter splitter(512);
  Bytes body;
  Bytes wire = {0x02};
  for (int i = 0; i < 1500; ++i) {
    const auto b = static_cast<std::uint8_t>(i * 7);
    body.push_back(b);
    if (b == 0x02 || b == 0x03 || b == 0x10) {
      wire.push_back(0x10);
    }
    wire.push_back(b);
  }
  wire.push_back(0x03);
  // Fed in uneven slices, as ticks would see it.
  std::vector<Bytes> seen;
  for (std::size_t at = 0; at < wire.size(); at += 333) {
    const Bytes slice(wire.begin() + static_cast<std::ptrdiff_t>(at),
                      wire.begin() + static_cast<std::ptrdiff_t>(std::min(at + 333, wire.size())));
    for (Bytes& f : RunTick(splitter, ring, slice)) {
      seen.push_back(std::move(f));
    }
  }
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], body);
}
