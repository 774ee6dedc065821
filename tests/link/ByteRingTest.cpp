#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "link/LegendName.h"
#include "link/ByteRing.h"

namespace {

std::vector<int> Drain(CByteRing& ring) {
  std::vector<int> out;
  int v = 0;
  while (ring.Pop(v) == 1) {
    out.push_back(v);
  }
  return out;
}

std::vector<int> Sequence(int from, int count) {
  std::vector<int> v;
  for (int i = 0; i < count; ++i) {
    v.push_back(from + i);
  }
  return v;
}

}  // namespace

TEST(ByteRingTest, WrapsAroundWithoutGrowingAndCountsAcrossTheWrap) {
  CByteRing ring(8);
  for (int v : Sequence(0, 5)) {
    ring.Push(v);
  }
  EXPECT_EQ(Drain(ring), Sequence(0, 5));
  for (int v : Sequence(100, 7)) {  // 7 of 8 elements, crossing the end of the array
    ring.Push(v);
  }
  EXPECT_EQ(ring.Count(), 7u);
  EXPECT_EQ(ring.Capacity(), 8u);
  EXPECT_EQ(Drain(ring), Sequence(100, 7));
  EXPECT_EQ(ring.Count(), 0u);
}

struct CGrowCase {
  const char* legend;
  std::uint32_t capacity;
  int offset;  // pushed and popped first, so the read index is not 0 when the ring fills
  int pushes;
  std::uint32_t grownCapacity;
  std::uint32_t capacityAfterEmptyPop;
};

class ByteRingGrowTest : public ::testing::TestWithParam<CGrowCase> {};

TEST_P(ByteRingGrowTest, FillingPushGrowsKeepingOrderAndEmptyPopShrinks) {
  const CGrowCase& c = GetParam();
  CByteRing ring(c.capacity);
  for (int v : Sequence(-1000, c.offset)) {
    ring.Push(v);
  }
  Drain(ring);
  for (int v : Sequence(0, c.pushes)) {
    EXPECT_EQ(ring.Push(v), 1);
  }
  EXPECT_EQ(ring.Capacity(), c.grownCapacity);
  EXPECT_EQ(ring.Count(), static_cast<std::uint32_t>(c.pushes));
  int v = 0;
  for (int expected : Sequence(0, c.pushes)) {
    ASSERT_EQ(ring.Pop(v), 1);
    ASSERT_EQ(v, expected);
  }
  EXPECT_EQ(ring.Capacity(), c.grownCapacity);  // the last element taken is no empty pop
  EXPECT_EQ(ring.Pop(v), 0);
  EXPECT_EQ(ring.Capacity(), c.capacityAfterEmptyPop);
  // Usable after the shrink.
  ring.Push(42);
  ASSERT_EQ(ring.Pop(v), 1);
  EXPECT_EQ(v, 42);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ByteRingGrowTest,
    ::testing::Values(CGrowCase{"513 pushes into 512", 512, 0, 513, 1024, 512},
                      CGrowCase{"fills while wrapped", 512, 300, 600, 1024, 512},
                      CGrowCase{"several doublings", 512, 77, 3000, 4096, 512},
                      CGrowCase{"capacity 0 is taken as 1", 0, 0, 5, 8, 8},
                      CGrowCase{"exactly full minus one does not grow", 512, 200, 511, 512, 512}),
    CLegendName());

TEST(ByteRingTest, ElementKeepsTheValuePushed) {
  CByteRing ring(4);
  for (int v : {-1, 0x80, 0xFF, 0x02}) {
    ring.Push(v);
  }
  EXPECT_EQ(Drain(ring), (std::vector<int>{-1, 0x80, 0xFF, 0x02}));
}

// Bursts larger than the ring make the pusher grow it while the popper keeps finding it empty
// and shrinking it: every value must arrive once, in order, and neither side may deadlock.
TEST(ByteRingThreadTest, ConcurrentPushAndPopLoseNothing) {
  CByteRing ring(512);
  constexpr int kTotal = 200000;
  std::thread pusher([&ring] {
    int next = 0;
    int burst = 1;
    while (next < kTotal) {
      for (int i = 0; i < burst && next < kTotal; ++i) {
        ring.Push(next++);
      }
      burst = burst * 3 % 2039 + 1;  // 1 .. 2039, often above the 512 rest size
      std::this_thread::yield();
    }
  });
  std::vector<int> got;
  got.reserve(kTotal);
  int v = 0;
  while (static_cast<int>(got.size()) < kTotal) {
    if (ring.Pop(v) == 1) {
      got.push_back(v);
    } else {
      std::this_thread::yield();
    }
  }
  pusher.join();
  ASSERT_EQ(got.size(), static_cast<std::size_t>(kTotal));
  for (int i = 0; i < kTotal; ++i) {
    ASSERT_EQ(got[i], i) << "at element " << i;
  }
  EXPECT_EQ(ring.Pop(v), 0);
  EXPECT_EQ(ring.Capacity(), 512u);
}
