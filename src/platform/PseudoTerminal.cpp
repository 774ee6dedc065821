/*
 * Opens a pseudo-terminal master that is non-blocking and not a controlling terminal, grants and
 * unlocks its slave, and sets the line raw at 9600 baud before publishing the slave path. Read and
 * Write retry on EINTR and return 0 on EAGAIN, so a caller's poll loop never blocks. PeerPresent
 * polls for a hang-up, and ReadLine turns termios flags back into the program's encodings, using
 * kSpeeds for the baud.
 */
#include "platform/PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>

namespace {

struct CSpeed {
  speed_t code;
  std::uint32_t baud;
};

// Only these twelve speeds are known; for any other code BaudOf returns 0.
constexpr std::array<CSpeed, 12> kSpeeds{{{B300, 300},
                                          {B600, 600},
                                          {B1200, 1200},
                                          {B2400, 2400},
                                          {B4800, 4800},
                                          {B9600, 9600},
                                          {B19200, 19200},
                                          {B38400, 38400},
                                          {B57600, 57600},
                                          {B115200, 115200},
                                          {B230400, 230400},
                                          {B460800, 460800}}};

std::uint32_t BaudOf(speed_t code) {
  for (const CSpeed& s : kSpeeds) {
    if (s.code == code) return s.baud;
  }
  return 0;
}

}  // namespace

CPseudoTerminal::~CPseudoTerminal() { Close(); }

int CPseudoTerminal::Fail(int error) {
  m_lastError = error;
  return -1;
}

bool CPseudoTerminal::Open() {
  // Closing first means a second Open drops the previous master and slave path.
  Close();
  const int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    Fail(errno);
    return false;
  }
  std::array<char, 128> name{};
  termios raw{};
  // The calls short-circuit, so errno belongs to the first one that failed. ptsname_r writes into
  // the 128-byte local buffer.
  if (grantpt(fd) != 0 || unlockpt(fd) != 0 || ptsname_r(fd, name.data(), name.size()) != 0 ||
      tcgetattr(fd, &raw) != 0) {
    Fail(errno);
    ::close(fd);
    return false;
  }
  // Settings made through the master apply to the slave: raw from the start, so nothing the
  // program writes is echoed back or held for a line ending before it has configured its side.
  cfmakeraw(&raw);
  // CREAD enables the receiver, and CLOCAL ignores the modem control lines so that nothing waits
  // for a carrier.
  raw.c_cflag |= CREAD | CLOCAL;
  cfsetispeed(&raw, B9600);
  cfsetospeed(&raw, B9600);
  if (tcsetattr(fd, TCSANOW, &raw) != 0) {
    Fail(errno);
    ::close(fd);
    return false;
  }
  // Members are set only after every step succeeded, so a failed Open leaves the object closed
  // with an empty path.
  m_master = fd;
  m_slavePath = name.data();
  m_lastError = 0;
  return true;
}

void CPseudoTerminal::Close() {
  if (m_master >= 0) {
    ::close(m_master);
    m_master = -1;
  }
  m_slavePath.clear();
}

int CPseudoTerminal::Read(std::uint8_t* buffer, int count) {
  if (m_master < 0) return Fail(EBADF);
  // A non-positive count returns 0 without reading, the same answer as "nothing waiting".
  if (count <= 0) return 0;
  for (;;) {
    const ssize_t n = ::read(m_master, buffer, static_cast<std::size_t>(count));
    if (n >= 0) return static_cast<int>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return Fail(errno);
  }
}

int CPseudoTerminal::Write(const std::uint8_t* buffer, int count) {
  if (m_master < 0) return Fail(EBADF);
  if (count <= 0) return 0;
  for (;;) {
    const ssize_t n = ::write(m_master, buffer, static_cast<std::size_t>(count));
    if (n >= 0) return static_cast<int>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return Fail(errno);
  }
}

bool CPseudoTerminal::PeerPresent() const {
  if (m_master < 0) return false;
  // No events are requested because POLLHUP is reported regardless. The timeout of 0 makes the
  // check immediate, and a poll failure other than EINTR is answered false.
  pollfd p{m_master, 0, 0};
  for (;;) {
    const int r = ::poll(&p, 1, 0);
    if (r >= 0) return (p.revents & POLLHUP) == 0;
    if (errno != EINTR) return false;
  }
}

bool CPseudoTerminal::ReadLine(CPtyLine& line) const {
  termios t{};
  if (m_master < 0 || tcgetattr(m_master, &t) != 0) return false;
  line.baud = BaudOf(cfgetospeed(&t));
  // PARODD only counts when PARENB is set: 1 means odd, 2 means even.
  line.parity = (t.c_cflag & PARENB) ? ((t.c_cflag & PARODD) ? 1 : 2) : 0;
  switch (t.c_cflag & CSIZE) {
    case CS5: line.dataBits = 5; break;
    case CS6: line.dataBits = 6; break;
    case CS7: line.dataBits = 7; break;
    // CS8 falls into the default case.
    default: line.dataBits = 8; break;
  }
  line.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
  return true;
}
