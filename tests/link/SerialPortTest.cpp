/*
 * Checks CSerialPort against a pseudo-terminal. The test holds the master and plays the far end,
 * while the port opens the slave by its path. Line settings are read back through the master's
 * termios. Other tests cover the error codes for a missing or held device, plain Write and Read,
 * and the reader thread that fills a CByteRing. For that thread they check byte order, prompt
 * stopping, one thread per port, ending when the master closes, idle processor use, and writes
 * from two threads not interleaving. The helpers poll every 1 ms against a deadline, so a failure
 * ends the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <termios.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "link/ByteRing.h"
#include "support/PtyPair.h"
#include "link/SerialPort.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Waits (bounded) until the ring holds `count` bytes.
bool WaitForCount(CByteRing& ring, std::uint32_t count, milliseconds limit = milliseconds(5000)) {
  const auto deadline = steady_clock::now() + limit;
  // Returns false once the limit passes without the ring reaching `count`.
  while (ring.Count() < count) {
    if (steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(milliseconds(1));
  }
  return true;
}

bool WaitForThreadEnd(const CSerialPort& port, milliseconds limit) {
  const auto deadline = steady_clock::now() + limit;
  while (!port.ThreadFinished()) {
    if (steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(milliseconds(1));
  }
  return true;
}

Bytes DrainRing(CByteRing& ring) {
  Bytes out;
  int v = 0;
  // Pop returns 1 for each byte taken; anything else means the ring is empty.
  while (ring.Pop(v) == 1) {
    out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

}  // namespace

TEST(SerialPortTest, OpenAppliesTheDefaults) {
  CPtyPair pty;
  CSerialPort port(pty.SlavePath());
  ASSERT_TRUE(port.IsOpen());
  EXPECT_EQ(port.LastError(), 0);
  const termios tio = pty.Settings();
  EXPECT_EQ(::cfgetospeed(&tio), speed_t{B19200});
  // Neither odd parity nor two stop bits may be set.
  EXPECT_EQ(tio.c_cflag & (PARODD | CSTOPB), 0u);
  EXPECT_NE(tio.c_cflag & CRTSCTS, 0u);  // flow control 3: CTS/RTS
  EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
}

TEST(SerialPortTest, ProfileLineSettingsOverTheDefaults) {
  CPtyPair pty;
  CSerialPort port;
  ASSERT_TRUE(port.Open(pty.SlavePath()));
  // After these three calls the master's termios must show 9600 baud, PARODD set and CRTSCTS
  // cleared.
  ASSERT_TRUE(port.SetLineControl(1, 8, 0));
  ASSERT_TRUE(port.SetBaudRate(9600));
  ASSERT_TRUE(port.SetFlowControl(0, 100, 100, 17, 19));
  const termios tio = pty.Settings();
  EXPECT_EQ(::cfgetospeed(&tio), speed_t{B9600});
  EXPECT_NE(tio.c_cflag & PARODD, 0u);
  EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
  EXPECT_EQ(port.LastError(), 0);

  // 1234 is not one of the termios speeds, so the call fails with EINVAL. The successful call that
  // follows resets LastError to 0.
  EXPECT_FALSE(port.SetBaudRate(1234));
  EXPECT_EQ(port.LastError(), EINVAL);
  EXPECT_TRUE(port.SetBaudRate(4800));
  EXPECT_EQ(port.LastError(), 0);
}

TEST(SerialPortTest, MissingDeviceLeavesThePortClosedWithItsError) {
  CSerialPort port("/dev/calvoran-no-such-tty");
  EXPECT_FALSE(port.IsOpen());
  // Open's error is kept. From then on every I/O and setting call on the closed port returns 0 or
  // false.
  EXPECT_EQ(port.LastError(), ENOENT);
  const std::uint8_t byte = 0x55;
  EXPECT_EQ(port.Write(&byte, 1), 0);
  std::uint8_t in = 0;
  EXPECT_EQ(port.Read(&in, 1, true), 0);
  EXPECT_FALSE(port.SetBaudRate(9600));
}

TEST(SerialPortTest, HeldDeviceCannotBeOpenedByASecondPort) {
  CPtyPair pty;
  CSerialPort first(pty.SlavePath());
  ASSERT_EQ(first.LastError(), 0);
  CSerialPort second(pty.SlavePath());
  EXPECT_FALSE(second.IsOpen());
  // The first port still holds the slave, so the second open is refused with EBUSY.
  EXPECT_EQ(second.LastError(), EBUSY);
}

TEST(SerialPortTest, WriteReachesTheLineAndReadTakesWhatIsQueued) {
  CPtyPair pty;
  CSerialPort port(pty.SlavePath());
  ASSERT_EQ(port.LastError(), 0);
  const Bytes frame = {0x02, 0x12, 0x01, 0x00, 0x13, 0x03};
  EXPECT_EQ(port.Write(frame.data(), static_cast<int>(frame.size())), 6);
  EXPECT_EQ(pty.Receive(frame.size()), frame);

  std::uint8_t buffer[16] = {};
  // With false as the last argument, Read returns 0 at once when nothing is queued.
  EXPECT_EQ(port.Read(buffer, 16, false), 0);  // nothing queued
  pty.Send({1, 2, 3});
  // The event only says bytes arrived. The loop below keeps reading because one Read may return
  // fewer than all three bytes.
  ASSERT_EQ(port.WaitEventResult(true), EV_RXCHAR);
  int got = 0;
  const auto deadline = steady_clock::now() + milliseconds(5000);
  while (got < 3 && steady_clock::now() < deadline) {
    got += port.Read(buffer + got, 16 - got, false);
  }
  EXPECT_EQ(Bytes(buffer, buffer + got), (Bytes{1, 2, 3}));
}

TEST(SerialPortThreadTest, EveryByteOfALongBurstReachesTheRingInOrder) {
  CPtyPair pty;
  CSerialPort port(pty.SlavePath());
  ASSERT_EQ(port.LastError(), 0);
  // The 512 given to the ring is far below the 10000-byte burst. The test still expects Count to
  // reach 10000 and the drain to return every byte in order.
  CByteRing ring(512);
  ASSERT_TRUE(port.StartReader(ring));
  Bytes burst(10000);
  for (std::size_t i = 0; i < burst.size(); ++i) {
    // i*31 repeats every 256 bytes, and adding i/256 shifts each block of 256. A block that is
    // dropped or repeated therefore changes the sequence.
    burst[i] = static_cast<std::uint8_t>(i * 31 + i / 256);
  }
  pty.Send(burst);
  ASSERT_TRUE(WaitForCount(ring, static_cast<std::uint32_t>(burst.size())));
  // The thread is stopped before the drain, so no byte is pushed while the ring is being compared.
  port.StopThread();
  EXPECT_EQ(DrainRing(ring), burst);
  EXPECT_EQ(port.ThreadResult(), 0);
}

TEST(SerialPortThreadTest, StoppingAWaitingReaderReturnsPromptly) {
  CPtyPair pty;
  CSerialPort port(pty.SlavePath());
  CByteRing ring(512);
  ASSERT_TRUE(port.StartReader(ring));
  // Once a byte came through, the reader is back in its wait.
  pty.Send({0x41});
  ASSERT_TRUE(WaitForCount(ring, 1));
  const auto start = steady_clock::now();
  port.StopThread();
  // The reader must leave its wait within 100 ms of the stop.
  EXPECT_LT(steady_clock::now() - start, milliseconds(100));
  EXPECT_TRUE(port.ThreadFinished());
  EXPECT_EQ(port.ThreadResult(), 0);
  EXPECT_EQ(port.LastError(), 0);
}

// A stop may land before the new thread armed its wait; it must end the thread all the same.
TEST(SerialPortThreadTest, StopRightAfterStartNeverHangs) {
  CPtyPair pty;
  // All 200 rounds reuse one pty. Each port goes out of scope at the end of its round, so the next
  // open does not meet EBUSY.
  for (int i = 0; i < 200; ++i) {
    CSerialPort port(pty.SlavePath());
    ASSERT_EQ(port.LastError(), 0) << "round " << i;
    CByteRing ring(16);
    ASSERT_TRUE(port.StartReader(ring));
    port.StopThread();
    ASSERT_TRUE(port.ThreadFinished()) << "round " << i;
  }
}

TEST(SerialPortThreadTest, AThreadRunsOnlyOncePerPort) {
  CPtyPair pty;
  CSerialPort port(pty.SlavePath());
  std::atomic<int> runs{0};
  ASSERT_TRUE(port.StartThread([&runs] {
    ++runs;
    return 7;
  }));
  EXPECT_FALSE(port.StartThread([] { return 0; }));
  // The second start is refused and the first thread keeps running. That thread's return value 7
  // becomes ThreadResult after the stop.
  EXPECT_EQ(port.LastError(), CSerialPort::kErrorAlreadyExists);
  port.StopThread();
  EXPECT_EQ(port.ThreadResult(), 7);
  CByteRing ring(16);
  // StartReader is refused too, even though the first thread has ended. The error it reports is
  // 183, the value of kErrorAlreadyExists.
  EXPECT_FALSE(port.StartReader(ring));
  EXPECT_EQ(port.LastError(), 183);
  EXPECT_EQ(runs.load(), 1);
  port.StopThread();  // a second stop does nothing
}

TEST(SerialPortThreadTest, ClosingTheMasterEndsTheReaderWithoutSpinning) {
  CPtyPair pty;
  CSerialPort port(pty.SlavePath());
  CByteRing ring(512);
  ASSERT_TRUE(port.StartReader(ring));
  pty.Send({0x41, 0x42});
  ASSERT_TRUE(WaitForCount(ring, 2));

  const auto cpuBefore = ProcessCpuTime();
  // With the master gone, the reader must end on its own within a second. It must end with result
  // 0 and leave a non-zero LastError.
  pty.CloseMaster();
  ASSERT_TRUE(WaitForThreadEnd(port, milliseconds(1000)));
  // Stay a moment: a reader spinning on the dead device would burn this time.
  std::this_thread::sleep_for(milliseconds(100));
  // 80 ms of processor time within a 100 ms sleep would mean a thread kept reading the dead
  // device.
  EXPECT_LT(ProcessCpuTime() - cpuBefore, milliseconds(80));
  EXPECT_EQ(port.ThreadResult(), 0);
  EXPECT_NE(port.LastError(), 0);

  const auto start = steady_clock::now();
  port.StopThread();
  port.Close();
  // The thread has already ended, so both stop and close must return well within a second.
  EXPECT_LT(steady_clock::now() - start, milliseconds(1000));
}

TEST(SerialPortThreadTest, AnIdleReaderUsesNoProcessorTime) {
  CPtyPair pty;
  CSerialPort port(pty.SlavePath());
  CByteRing ring(512);
  ASSERT_TRUE(port.StartReader(ring));
  pty.Send({0x41});
  ASSERT_TRUE(WaitForCount(ring, 1));
  const auto cpuBefore = ProcessCpuTime();
  std::this_thread::sleep_for(milliseconds(200));
  // An idle reader must use less than 80 ms of processor time during a 200 ms wait and must still
  // be running.
  EXPECT_LT(ProcessCpuTime() - cpuBefore, milliseconds(80));
  EXPECT_FALSE(port.ThreadFinished());
}

// Two senders at once (user-interface and tick threads): each write reaches the line whole,
// never interleaved with the other's, even when the line is slow and writes go in pieces.
TEST(SerialPortThreadTest, WritesFromTwoThreadsNeverInterleave) {
  CPtyPair pty;
  CSerialPort port(pty.SlavePath());
  ASSERT_EQ(port.LastError(), 0);
  // Each of the two threads writes 10 chunks of 8000 bytes, 160000 bytes in total.
  constexpr int kChunk = 8000;
  constexpr int kChunksEach = 10;
  std::atomic<int> shortWrites{0};
  auto sender = [&](std::uint8_t value) {
    const Bytes chunk(kChunk, value);
    for (int i = 0; i < kChunksEach; ++i) {
      if (port.Write(chunk.data(), kChunk) != kChunk) {
        ++shortWrites;
      }
    }
  };
  // A slow reader on the far side makes the driver accept each chunk in several pieces.
  Bytes line;
  std::thread clock([&] {
    const auto deadline = steady_clock::now() + milliseconds(20000);
    // This thread stops at 160000 bytes or after 20 seconds, whichever comes first. The check
    // after the joins catches a shortfall.
    while (line.size() < 2u * kChunk * kChunksEach && steady_clock::now() < deadline) {
      const Bytes piece = pty.Receive(512, milliseconds(100));
      line.insert(line.end(), piece.begin(), piece.end());
      std::this_thread::sleep_for(milliseconds(1));
    }
  });
  std::thread a(sender, std::uint8_t{0xAA});
  std::thread b(sender, std::uint8_t{0x55});
  a.join();
  b.join();
  clock.join();
  EXPECT_EQ(shortWrites.load(), 0);
  ASSERT_EQ(line.size(), 2u * kChunk * kChunksEach);
  // Runs of one value must be whole chunks.
  std::size_t run = 1;
  // Running to i == size closes the last run. Two chunks of the same value back to back give a
  // 16000-byte run, so any multiple of 8000 passes.
  for (std::size_t i = 1; i <= line.size(); ++i) {
    if (i == line.size() || line[i] != line[i - 1]) {
      ASSERT_EQ(run % kChunk, 0u) << "a run of " << run << " bytes ends at " << i;
      run = 1;
    } else {
      ++run;
    }
  }
}
