/*
 * Checks the termios helpers that turn numeric serial settings into termios fields, with no device
 * involved. ApplyLineControl is driven by a table of parity, byte-size and stop-bit cases and by a
 * list of values it must refuse while leaving c_cflag as it was. SpeedCodeForBaud and
 * BaudForSpeedCode are checked as inverse mappings over a few standard speeds, and
 * ApplyFlowControl is checked for CRTSCTS, IXON/IXOFF and the start and stop characters. Each
 * termios starts with bits opposite to the expected result, so a helper that only sets bits and
 * does not clear them fails.
 */
#include <gtest/gtest.h>

#include <termios.h>

#include "platform/TermiosSettings.h"

namespace {

struct CLineCase {
  const char* legend;
  // Going by the legends, parity 0, 1 and 2 are none, odd and even, and stopBits 0, 1 and 2 are
  // one, one and a half, and two.
  int parity, byteSize, stopBits;
  tcflag_t flags;  // the PARENB, PARODD, CSIZE and CSTOPB bits expected
};

const CLineCase kLineCases[] = {
    {"8 data bits, odd parity, 1 stop bit", 1, 8, 0, PARENB | PARODD | CS8},
    {"8 data bits, no parity, 1 stop bit", 0, 8, 0, CS8},
    {"7 data bits, even parity, 2 stop bits", 2, 7, 2, PARENB | CS7 | CSTOPB},
    {"5 data bits, one and a half stop bits taken as two", 0, 5, 1, CS5 | CSTOPB},
    {"6 data bits, odd parity", 1, 6, 0, PARENB | PARODD | CS6},
};

}  // namespace

TEST(SerialDeviceSettingsTest, LineControlSetsExactlyTheFramingBits) {
  // CMSPAR is in the mask although no case expects it, so every case also proves it gets cleared.
  constexpr tcflag_t kFraming = PARENB | PARODD | CMSPAR | CSIZE | CSTOPB;
  for (const CLineCase& c : kLineCases) {
    // Start from the opposite of what is asked, so stale bits would show.
    termios tio{};
    // For the odd 8-bit case the start holds CMSPAR and CSTOPB, and both must be gone afterwards.
    tio.c_cflag = (~c.flags & kFraming) | CREAD | CLOCAL;
    // All four parity-handling input flags must end up cleared, while IXON is the bystander that
    // has to survive.
    tio.c_iflag = INPCK | PARMRK | ISTRIP | IGNPAR | IXON;
    ASSERT_TRUE(ApplyLineControl(tio, c.parity, c.byteSize, c.stopBits)) << c.legend;
    EXPECT_EQ(tio.c_cflag & kFraming, c.flags) << c.legend;
    EXPECT_EQ(tio.c_cflag & (CREAD | CLOCAL), tcflag_t{CREAD | CLOCAL}) << c.legend;
    // Bytes with a parity error reach the program unchanged; other input flags stay.
    EXPECT_EQ(tio.c_iflag, tcflag_t{IXON}) << c.legend;
  }
}

TEST(SerialDeviceSettingsTest, LineControlRefusesValuesItCannotExpress) {
  // Each row breaks one range that the accepted cases stay inside: parity 3, 4 and -1, byte size 4
  // and 9, and stop bits 3.
  const int refused[][3] = {{3, 8, 0}, {4, 8, 0}, {-1, 8, 0}, {0, 4, 0}, {0, 9, 0}, {0, 8, 3}};
  for (const auto& r : refused) {
    termios tio{};
    tio.c_cflag = CS8 | PARENB;
    EXPECT_FALSE(ApplyLineControl(tio, r[0], r[1], r[2])) << r[0] << " " << r[1] << " " << r[2];
    // A refused call leaves c_cflag as it was, so the values are checked before any bit is
    // changed.
    EXPECT_EQ(tio.c_cflag, tcflag_t{CS8 | PARENB});
  }
}

TEST(SerialDeviceSettingsTest, SpeedsMapBothWays) {
  const std::pair<std::uint32_t, speed_t> known[] = {
      {2400, B2400}, {4800, B4800}, {9600, B9600}, {19200, B19200}, {115200, B115200}};
  for (const auto& [baud, code] : known) {
    speed_t got = B0;
    ASSERT_TRUE(SpeedCodeForBaud(baud, got)) << baud;
    EXPECT_EQ(got, code) << baud;
    EXPECT_EQ(BaudForSpeedCode(code), baud);
  }
  // 1200 is a real termios speed, yet it is refused here and maps back to 0 below, so the table
  // covers fewer speeds than termios does.
  for (std::uint32_t odd : {0u, 1200u, 9601u, 14400u, 250000u}) {
    speed_t got = B0;
    EXPECT_FALSE(SpeedCodeForBaud(odd, got)) << odd;
  }
  EXPECT_EQ(BaudForSpeedCode(B1200), 0u);
}

TEST(SerialDeviceSettingsTest, FlowControlFlags) {
  struct {
    std::uint32_t flags;
    bool ctsRts, xonXoff;
  } const cases[] = {{0, false, false}, {1, false, false}, {2, true, false},
                     {3, true, false},  {0x10, false, true}, {0x13, true, true}};
  for (const auto& c : cases) {
    termios tio{};
    tio.c_cflag = c.ctsRts ? 0 : CRTSCTS;
    // IXANY is always set at the start and must be cleared in every case.
    tio.c_iflag = (c.xonXoff ? 0 : IXON | IXOFF) | IXANY;
    // The last two arguments must land in VSTART and VSTOP when XON/XOFF is on.
    ApplyFlowControl(tio, c.flags, 17, 19);
    EXPECT_EQ((tio.c_cflag & CRTSCTS) != 0, c.ctsRts) << c.flags;
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY), c.xonXoff ? tcflag_t{IXON | IXOFF} : 0u)
        << c.flags;
    if (c.xonXoff) {
      EXPECT_EQ(tio.c_cc[VSTART], 17);
      EXPECT_EQ(tio.c_cc[VSTOP], 19);
    }
  }
}
