// The pseudo-terminal the simulator plays the clock on, opened from the slave side as the program
// opens its port.

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/PseudoTerminal.h"

namespace {

// Reads from a non-blocking descriptor until `count` bytes came or a generous time passed.
std::vector<std::uint8_t> ReadSome(const std::function<int(std::uint8_t*, int)>& read, std::size_t count) {
  // It returns whatever came by the deadline, so a short read fails the comparison instead of
  // hanging the test.
  std::vector<std::uint8_t> got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::uint8_t buf[256];
    const int n = read(buf, sizeof buf);
    if (n > 0) {
      got.insert(got.end(), buf, buf + n);
    } else {
      // A read of 0 or less means nothing is there yet, so it waits briefly before trying again.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  return got;
}

}  // namespace

TEST(PseudoTerminalTest, CarriesEveryByteUnchangedBothWays) {
  CPseudoTerminal pty;
  ASSERT_TRUE(pty.Open()) << pty.LastError();
  // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. O_NONBLOCK
  // lets ReadSome poll the slave.
  const int slave = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(slave, 0);

  // All 256 byte values, so any line-discipline processing, such as a CR to LF change, would show
  // as a mismatch.
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  // Nothing the program writes is echoed, and CR, LF, ^C, ^D pass as data.
  ASSERT_EQ(::write(slave, all.data(), all.size()), 256);
  EXPECT_EQ(ReadSome([&](std::uint8_t* b, int n) { return pty.Read(b, n); }, 256), all);
  ASSERT_EQ(pty.Write(all.data(), 256), 256);
  EXPECT_EQ(ReadSome([&](std::uint8_t* b, int n) { return static_cast<int>(::read(slave, b, n)); }, 256), all);
  std::uint8_t b;
  // Both directions are now drained, so any byte here could only be an echo of what the slave
  // wrote.
  EXPECT_EQ(pty.Read(&b, 1), 0) << "no echo came back";
  ::close(slave);
}

TEST(PseudoTerminalTest, ReadsBackTheLineTheProgramSet) {
  CPseudoTerminal pty;
  ASSERT_TRUE(pty.Open());
  const int slave = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  struct CCase {
    speed_t speed;
    bool twoStops;
    std::uint32_t baud;
  };
  // Each case sets both speeds and the stop-bit flag from the slave side. ReadLine must then
  // report them from the master side.
  for (const CCase& c : {CCase{B19200, false, 19200}, CCase{B4800, true, 4800}, CCase{B9600, false, 9600}}) {
    termios t{};
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    cfsetispeed(&t, c.speed);
    cfsetospeed(&t, c.speed);
    t.c_cflag = c.twoStops ? (t.c_cflag | CSTOPB) : (t.c_cflag & ~CSTOPB);
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &t), 0);
    CPtyLine line;
    ASSERT_TRUE(pty.ReadLine(line));
    EXPECT_EQ(line.baud, c.baud);
    EXPECT_EQ(line.stopBits, c.twoStops ? 2 : 1);
  }
  ::close(slave);
}

TEST(PseudoTerminalTest, KnowsWhetherAProgramHoldsTheSlave) {
  CPseudoTerminal pty;
  ASSERT_TRUE(pty.Open());
  // Before any open there is no hang-up, so a peer counts as present.
  EXPECT_TRUE(pty.PeerPresent()) << "never opened yet: no hang-up reported";
  int slave = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  EXPECT_TRUE(pty.PeerPresent());
  ::close(slave);
  EXPECT_FALSE(pty.PeerPresent());
  std::uint8_t b;
  // With no slave open, a master read fails with EIO. That failure is what marks the peer as gone.
  EXPECT_EQ(pty.Read(&b, 1), -1);
  EXPECT_EQ(pty.LastError(), EIO);
  slave = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  EXPECT_TRUE(pty.PeerPresent()) << "a program that reconnects is seen";
  ::close(slave);
}

TEST(PseudoTerminalTest, ClosingTheMasterHangsUpTheProgram) {
  CPseudoTerminal pty;
  ASSERT_TRUE(pty.Open());
  const std::string path = pty.SlavePath();
  const int slave = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(slave, 0);
  // Closing the master must hang up the program holding the slave, remove the slave path and make
  // later writes fail with -1.
  pty.Close();
  EXPECT_FALSE(pty.IsOpen());
  EXPECT_TRUE(pty.SlavePath().empty());
  pollfd p{slave, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 1000), 1);
  EXPECT_TRUE(p.revents & POLLHUP);
  ::close(slave);
  EXPECT_NE(::access(path.c_str(), F_OK), 0) << "the slave path is gone";
  EXPECT_EQ(pty.Write(reinterpret_cast<const std::uint8_t*>("x"), 1), -1);
}
