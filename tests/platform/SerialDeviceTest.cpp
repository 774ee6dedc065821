/*
 * Exercises CSerialDevice against a pseudo-terminal pair, reading the slave's termios through the
 * pair to see what the device applied. The tests cover refused opens and their error codes, an
 * exclusive hold across objects and across processes, and raw non-blocking mode on every open.
 * They also check that speed, line and flow settings reach the line and that bad settings are
 * refused without disturbing the old ones. The rest covers byte transfer both ways driven by
 * WaitEvent, write time-outs, and a blocked WaitEvent on another thread being ended by clearing
 * the mask or losing the master. LastError is checked after calls as the device's error channel.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/PtyPair.h"
#include "platform/SerialDevice.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct CRefusedOpen {
  const char* legend;
  std::string name;
  int error;
};

}  // namespace

TEST(SerialDeviceTest, OpenRefusesWhatIsNotAUsableDevice) {
  // A port name with no mapping and an empty name report ENOENT, the same as a missing path.
  const CRefusedOpen cases[] = {
      {"missing device", "/dev/calvoran-no-such-tty", ENOENT},
      {"not a terminal", "/dev/null", ENOTTY},
      {"port name nobody maps", "COM999", ENOENT},
      {"empty name", "", ENOENT},
  };
  for (const CRefusedOpen& c : cases) {
    CSerialDevice device;
    // Each case uses a fresh device, so a failed Open is checked from the closed state.
    EXPECT_FALSE(device.Open(c.name)) << c.legend;
    EXPECT_FALSE(device.IsOpen()) << c.legend;
    EXPECT_EQ(device.LastError(), c.error) << c.legend;
  }
}

TEST(SerialDeviceTest, HeldDeviceIsRefusedToASecondOpenerUntilClosed) {
  CPtyPair pty;
  CSerialDevice first;
  ASSERT_TRUE(first.Open(pty.SlavePath()));
  EXPECT_EQ(first.LastError(), 0);

  CSerialDevice second;
  EXPECT_FALSE(second.Open(pty.SlavePath()));
  // While the first holder keeps the slave, a later opener in the same process gets EBUSY.
  EXPECT_EQ(second.LastError(), EBUSY);
  // The refused opener must not have loosened the holder's grip.
  CSerialDevice third;
  EXPECT_FALSE(third.Open(pty.SlavePath()));

  // Another process is refused too (flock holds even for root, which ignores TIOCEXCL).
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CSerialDevice other;
    const bool opened = other.Open(pty.SlavePath());
    ::_exit(opened ? 100 : (other.LastError() == EBUSY ? 0 : 101));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "100: opened, 101: refused for another reason";

  first.Close();
  // The object refused earlier can open after Close, so a failed Open leaves the object usable.
  EXPECT_TRUE(second.Open(pty.SlavePath()));
  EXPECT_EQ(second.LastError(), 0);
}

TEST(SerialDeviceTest, OpenMakesTheLineRawAndNonBlocking) {
  CPtyPair pty;
  CSerialDevice device;
  ASSERT_TRUE(device.Open(pty.SlavePath()));
  // Cooked flags are put back through the master, so the second Open has something to undo.
  termios cooked = pty.Settings();
  cooked.c_lflag |= ICANON | ECHO;
  cooked.c_oflag |= OPOST;
  ::tcsetattr(pty.Master(), TCSANOW, &cooked);
  ASSERT_TRUE(device.Open(pty.SlavePath()));  // reopening applies the raw mode again
  const termios tio = pty.Settings();
  EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(tio.c_oflag & OPOST, 0u);
  EXPECT_EQ(tio.c_cflag & (CREAD | CLOCAL), tcflag_t{CREAD | CLOCAL});
  std::uint8_t b = 0;
  EXPECT_EQ(device.Read(&b, 1), 0);  // nothing queued: returns at once
  // An empty read is not reported as a failure.
  EXPECT_EQ(device.LastError(), 0);
}

// A pseudo-terminal forces 8 data bits without parity enable, so only the speed, the odd
// flag and the stop bits are visible here; the full mapping is checked on termios directly.
TEST(SerialDeviceTest, LineSettingsReachTheDevice) {
  CPtyPair pty;
  CSerialDevice device;
  ASSERT_TRUE(device.Open(pty.SlavePath()));
  ASSERT_TRUE(device.SetBaudRate(9600));
  // Odd parity, 8 data bits and two stop bits; of these, PARODD and CSTOPB show on the
  // pseudo-terminal.
  ASSERT_TRUE(device.SetLineControl(1, 8, 2));
  termios tio = pty.Settings();
  EXPECT_EQ(::cfgetospeed(&tio), speed_t{B9600});
  EXPECT_EQ(::cfgetispeed(&tio), speed_t{B9600});
  EXPECT_NE(tio.c_cflag & PARODD, 0u);
  EXPECT_NE(tio.c_cflag & CSTOPB, 0u);
  // BaudRate reports the baud value, not the termios speed code.
  EXPECT_EQ(device.BaudRate(), 9600u);

  ASSERT_TRUE(device.SetBaudRate(19200));
  ASSERT_TRUE(device.SetLineControl(0, 8, 0));
  tio = pty.Settings();
  EXPECT_EQ(::cfgetospeed(&tio), speed_t{B19200});
  EXPECT_EQ(tio.c_cflag & (PARODD | CSTOPB), 0u);
  EXPECT_EQ(device.BaudRate(), 19200u);
  EXPECT_EQ(device.LastError(), 0);
}

TEST(SerialDeviceTest, FlowControlMapsWhatTermiosCanDo) {
  CPtyPair pty;
  CSerialDevice device;
  ASSERT_TRUE(device.Open(pty.SlavePath()));
  // On a pseudo-terminal the modem-line calls fail with ENOTTY/EINVAL: not a failure here.
  ASSERT_TRUE(device.SetFlowControl(0x13, 100, 100, 17, 19));
  termios tio = pty.Settings();
  EXPECT_NE(tio.c_cflag & CRTSCTS, 0u);
  EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), tcflag_t{IXON | IXOFF});
  EXPECT_EQ(tio.c_cc[VSTART], 17);
  EXPECT_EQ(tio.c_cc[VSTOP], 19);

  // Flags 0 must clear both kinds of flow control, not merely leave them as they were.
  ASSERT_TRUE(device.SetFlowControl(0, 100, 100, 17, 19));
  tio = pty.Settings();
  EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u);
  EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);
  EXPECT_EQ(device.LastError(), 0);
}

TEST(SerialDeviceTest, RefusesSettingsItCannotMakeAndKeepsTheOldOnes) {
  CPtyPair pty;
  CSerialDevice device;
  ASSERT_TRUE(device.Open(pty.SlavePath()));
  ASSERT_TRUE(device.SetBaudRate(9600));
  ASSERT_TRUE(device.SetLineControl(1, 8, 0));
  const termios before = pty.Settings();

  // 1234 has no speed code, so the call is refused with EINVAL.
  EXPECT_FALSE(device.SetBaudRate(1234));
  EXPECT_EQ(device.LastError(), EINVAL);
  const int lines[][3] = {{3, 8, 0}, {-1, 8, 0}, {0, 4, 0}, {0, 9, 0}, {0, 8, 3}};
  for (const auto& l : lines) {
    EXPECT_FALSE(device.SetLineControl(l[0], l[1], l[2])) << l[0] << " " << l[1] << " " << l[2];
    EXPECT_EQ(device.LastError(), EINVAL);
  }
  const termios after = pty.Settings();
  // Neither the refused speed nor any refused line setting reached the device.
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(::cfgetospeed(&after), speed_t{B9600});

  CSerialDevice closed;
  // A device that was never opened refuses settings, and Write reports 0 bytes with an error set.
  EXPECT_FALSE(closed.SetBaudRate(9600));
  EXPECT_EQ(closed.Write(reinterpret_cast<const std::uint8_t*>("x"), 1, 10), 0);
  EXPECT_NE(closed.LastError(), 0);
}

TEST(SerialDeviceTest, BytesFlowBothWays) {
  CPtyPair pty;
  CSerialDevice device;
  ASSERT_TRUE(device.Open(pty.SlavePath()));
  // The payload mixes control bytes with 0x00 and 0xFF, so any translation or stripping on the
  // line would change what the master receives.
  const Bytes out = {0x02, 0x12, 0x01, 0x00, 0x13, 0x03, 0xFF, 0x11, 0x13};
  EXPECT_EQ(device.Write(out.data(), static_cast<int>(out.size()), 1000),
            static_cast<int>(out.size()));
  EXPECT_EQ(pty.Receive(out.size()), out);

  const Bytes in = {0x02, 0xC1, 0x08, 0x0D, 0x0A, 0x00, 0x11, 0x13, 0x03};
  pty.Send(in);
  // The bytes were sent before the mask was set, yet the first wait still reports EV_RXCHAR
  // because input is already queued.
  device.SetEventMask(EV_RXCHAR);
  EXPECT_EQ(device.WaitEvent(), EV_RXCHAR);
  Bytes got;
  std::uint8_t buffer[64];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Input can arrive in several chunks, so reads repeat until every byte is in or five seconds
  // pass, which keeps a broken device from hanging the test.
  while (got.size() < in.size() && std::chrono::steady_clock::now() < deadline) {
    if (device.WaitEvent() == EV_RXCHAR) {
      const int n = device.Read(buffer, sizeof buffer);
      got.insert(got.end(), buffer, buffer + n);
    }
  }
  EXPECT_EQ(got, in);  // XON/XOFF, CR and NL bytes arrive untouched
  EXPECT_EQ(device.QueuedInput(), 0);
}

TEST(SerialDeviceTest, WriteGivesUpAfterItsTimeOut) {
  CPtyPair pty;  // the master never reads: the line fills up
  CSerialDevice device;
  ASSERT_TRUE(device.Open(pty.SlavePath()));
  // 4 MiB is far more than the pseudo-terminal can buffer, so the write has to block and time out.
  const Bytes big(4 * 1024 * 1024, 0x55);
  const auto start = std::chrono::steady_clock::now();
  const int written = device.Write(big.data(), static_cast<int>(big.size()), 200);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(written, static_cast<int>(big.size()));
  EXPECT_EQ(device.LastError(), ETIMEDOUT);
  // The 200 ms time-out gets generous slack; the bound only proves the write did not wait
  // indefinitely.
  EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(SerialDeviceThreadTest, ClearingTheMaskEndsAWaitAtOnce) {
  CPtyPair pty;
  CSerialDevice device;
  ASSERT_TRUE(device.Open(pty.SlavePath()));
  device.SetEventMask(EV_RXCHAR);
  // WaitEvent blocks on its own thread, so the mask change below comes from a different thread
  // than the waiter.
  auto waited = std::async(std::launch::async, [&device] { return device.WaitEvent(); });
  device.SetEventMask(0);
  ASSERT_EQ(waited.wait_for(std::chrono::seconds(2)), std::future_status::ready);
  // A wait ended by clearing the mask returns 0 with no error set.
  EXPECT_EQ(waited.get(), 0u);
  EXPECT_EQ(device.LastError(), 0);

  // A clear that came before the wait was armed again does not end the new wait.
  device.SetEventMask(EV_RXCHAR);
  auto second = std::async(std::launch::async, [&device] { return device.WaitEvent(); });
  // Only this byte can end the second wait.
  pty.Send({0x41});
  ASSERT_EQ(second.wait_for(std::chrono::seconds(2)), std::future_status::ready);
  EXPECT_EQ(second.get(), EV_RXCHAR);
}

TEST(SerialDeviceThreadTest, ClosingTheMasterEndsTheWaitWithAFailure) {
  CPtyPair pty;
  CSerialDevice device;
  ASSERT_TRUE(device.Open(pty.SlavePath()));
  device.SetEventMask(EV_RXCHAR);
  auto waited = std::async(std::launch::async, [&device] { return device.WaitEvent(); });
  pty.CloseMaster();
  ASSERT_EQ(waited.wait_for(std::chrono::seconds(2)), std::future_status::ready);
  // Losing the master also returns 0, but with an error set, unlike a cleared mask.
  EXPECT_EQ(waited.get(), 0u);
  EXPECT_NE(device.LastError(), 0);
  // Waiting again on the dead device fails at once instead of blocking or spinning.
  auto again = std::async(std::launch::async, [&device] { return device.WaitEvent(); });
  ASSERT_EQ(again.wait_for(std::chrono::seconds(2)), std::future_status::ready);
  EXPECT_EQ(again.get(), 0u);
}
