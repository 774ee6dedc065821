/*
 * Converts the profile's rate, framing and handshake settings into termios fields, with one table
 * of rates used for lookups both ways. The Apply functions only edit the termios they are given.
 * ApplyRawMode must run before the other two, because cfmakeraw resets the character size, parity
 * and software flow flags they set.
 */
#include "platform/TermiosSettings.h"

#include <algorithm>
#include <iterator>

namespace {

struct CSpeed {
  std::uint32_t baud;
  speed_t code;
};

// Each supported rate with its speed_t constant; both lookups scan this table linearly.
constexpr CSpeed kSpeeds[] = {
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},
    {38400, B38400},   {57600, B57600},   {115200, B115200}, {230400, B230400},
    {460800, B460800}, {921600, B921600},
};

constexpr tcflag_t kByteSizes[] = {CS5, CS6, CS7, CS8};  // 5..8 data bits

}  // namespace

// On false, `code` is left unchanged.
bool SpeedCodeForBaud(std::uint32_t baud, speed_t& code) {
  const auto* found = std::find_if(std::begin(kSpeeds), std::end(kSpeeds),
                                   [baud](const CSpeed& s) { return s.baud == baud; });
  if (found == std::end(kSpeeds)) {
    return false;
  }
  code = found->code;
  return true;
}

std::uint32_t BaudForSpeedCode(speed_t code) {
  const auto* found = std::find_if(std::begin(kSpeeds), std::end(kSpeeds),
                                   [code](const CSpeed& s) { return s.code == code; });
  return found == std::end(kSpeeds) ? 0 : found->baud;
}

bool ApplyLineControl(termios& tio, int parity, int byteSize, int stopBits) {
  if (parity < 0 || parity > 2 || byteSize < 5 || byteSize > 8 || stopBits < 0 || stopBits > 2) {
    return false;
  }
  // CMSPAR is cleared too, so a mark or space parity left in `tio` by an earlier setting never
  // survives.
  tio.c_cflag &= ~(PARENB | PARODD | CMSPAR | CSIZE | CSTOPB);
  if (parity != 0) {
    // Parity 2 sets PARENB without PARODD, which is even parity.
    tio.c_cflag |= PARENB;
  }
  if (parity == 1) {
    tio.c_cflag |= PARODD;
  }
  // A byteSize of 7, for example, gives index 2 and so CS7.
  tio.c_cflag |= kByteSizes[byteSize - 5];
  if (stopBits != 0) {  // one and a half does not exist here: two
    tio.c_cflag |= CSTOPB;
  }
  // A byte with a parity error is passed on as received (the frame checksum judges it) rather
  // than replaced by 0 or marked.
  tio.c_iflag &= ~(INPCK | PARMRK | IGNPAR | ISTRIP);
  return true;
}

void ApplyFlowControl(termios& tio, std::uint32_t flags, char xonChar, char xoffChar) {
  tio.c_cflag &= ~CRTSCTS;
  if ((flags & 0x02) != 0) {
    tio.c_cflag |= CRTSCTS;
  }
  // IXANY is always cleared, and the start and stop characters are written only when XON/XOFF is
  // on.
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  if ((flags & 0x10) != 0) {
    tio.c_iflag |= IXON | IXOFF;
    tio.c_cc[VSTART] = static_cast<cc_t>(xonChar);
    tio.c_cc[VSTOP] = static_cast<cc_t>(xoffChar);
  }
}

void ApplyRawMode(termios& tio) {
  ::cfmakeraw(&tio);
  tio.c_cflag |= CREAD | CLOCAL;
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
}
