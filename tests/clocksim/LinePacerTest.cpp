// Pacing the clock's bytes at the line's character rate.

#include <gtest/gtest.h>

#include "LinePacer.h"

namespace {

// Runs a writer that wakes when the pacer says, for `duration`, and counts the bytes let go.
std::size_t SentWithin(CLinePacer& pacer, SimTime duration) {
  SimTime now = 0;
  std::size_t sent = 0;
  int wakeups = 0;
  while (now < duration) {
    const auto ready = pacer.Ready(now);
    pacer.Sent(ready.size(), now);
    sent += ready.size();
    const SimTime next = pacer.NextRelease(now);
    if (next == kNever) break;
    now = std::max(next, now + 1);
    ++wakeups;
  }
  EXPECT_LT(wakeups, 200) << "bytes go in small bursts, not one wake-up per byte";
  return sent;
}

}  // namespace

TEST(LinePacerTest, LetsBytesGoAtTheCharacterRateOfTheLine) {
  struct CCase {
    const char* line;
    int bitsPerByte;
    double bytesPerSecond;
  };
  const CCase cases[] = {
      {"9600,8O1", 11, 872.7},
      {"9600,8N1", 10, 960.0},
      {"19200,8N1", 10, 1920.0},
      {"4800,7E2", 11, 436.4},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.line);
    const auto line = ParseSimLine(c.line);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->BitsPerByte(), c.bitsPerByte);
    CLinePacer pacer(true, *line);
    pacer.Push(std::vector<std::uint8_t>(5000, 0x55));
    const double sent = static_cast<double>(SentWithin(pacer, kSecond));
    // Give or take the 20 ms the pacer may run ahead of the wire.
    EXPECT_NEAR(sent, c.bytesPerSecond, c.bytesPerSecond * 0.025 + 2);
  }
}

TEST(LinePacerTest, WithoutPacingEverythingGoesAtOnceInOrder) {
  CLinePacer pacer(false);
  pacer.Push({1, 2, 3});
  pacer.Push({4});
  EXPECT_EQ(pacer.Ready(0), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  pacer.Sent(2, 0);
  EXPECT_EQ(pacer.Ready(0), (std::vector<std::uint8_t>{3, 4})) << "a short write keeps the rest";
  pacer.Sent(2, 0);
  EXPECT_EQ(pacer.NextRelease(0), kNever);
}

TEST(LinePacerTest, AnIdleLineDoesNotBankTime) {
  CLinePacer pacer(true, kApplicationLine);
  pacer.Push({1});
  pacer.Sent(pacer.Ready(0).size(), 0);
  // Ten seconds later a burst starts: only the lead's worth (17 bytes) may go at once.
  pacer.Push(std::vector<std::uint8_t>(100, 0));
  EXPECT_LE(pacer.Ready(10 * kSecond).size(), 18u);
}

TEST(LinePacerTest, ALineNobodyReadsKeepsOnlyTheNewestBytes) {
  CLinePacer pacer(true);
  std::vector<std::uint8_t> burst(CLinePacer::kMaxQueued, 1);
  pacer.Push(burst);
  pacer.Push({2, 3});
  EXPECT_EQ(pacer.Queued(), CLinePacer::kMaxQueued);
  pacer.Discard();
  EXPECT_EQ(pacer.Queued(), 0u);
}

TEST(SimLineTest, ParsesTheFramingOrRefusesIt) {
  EXPECT_EQ(ParseSimLine("19200,8n1"), (CSimLine{19200, 'N', 8, 1}));
  EXPECT_EQ(ParseSimLine("9600,8O1")->Text(), "9600,8O1");
  for (const char* bad : {"", "9600", "9600,", ",8O1", "9600,9O1", "9600,8X1", "9600,8O3", "96x0,8O1",
                          "9600,8O1x", "10,8N1"}) {
    EXPECT_FALSE(ParseSimLine(bad)) << bad;
  }
}
