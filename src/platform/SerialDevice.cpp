#include "platform/SerialDevice.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/SerialPortMap.h"
#include "platform/TermiosSettings.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The single place where a port name ("COMn") becomes a device path. Paths starting with '/'
// never come here. A name the serial port map does not hold gives "", which Open() refuses.
std::string ResolvePortName(const std::string& name) { return PortPathForName(name); }
// ---------------------------------------------------------------------------------------------

// Reads the device's settings, lets `change` edit them and writes them back. Returns 0 or errno.
template <class Change>
int UpdateTermios(int fd, Change change) {
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) {
    return errno;
  }
  change(tio);
  return ::tcsetattr(fd, TCSANOW, &tio) == 0 ? 0 : errno;
}

void DrainWakePipe(int fd) {
  char sink[64];
  while (::read(fd, sink, sizeof sink) > 0) {
  }
}

}  // namespace

CSerialDevice::CSerialDevice() = default;

CSerialDevice::~CSerialDevice() { Close(); }

bool CSerialDevice::Fail(int error) {
  // flock's "would block": another opener holds the device.
  if (error == EWOULDBLOCK) {
    error = EBUSY;
  }
  m_lastError = error != 0 ? error : EIO;
  return false;
}

bool CSerialDevice::Succeed() {
  m_lastError = 0;
  return true;
}

std::string CSerialDevice::PathForName(const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  return ResolvePortName(name);
}

std::string CSerialDevice::OwningGroup(const std::string& path) {
  struct stat st{};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  group entry{};
  group* found = nullptr;
  std::string buffer(16384, '\0');
  if (::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
    return std::to_string(st.st_gid);
  return found->gr_name;
}

bool CSerialDevice::Open(const std::string& name) {
  Close();
  const std::string path = PathForName(name);
  if (path.empty() || path.front() != '/') {
    return Fail(ENOENT);
  }

  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return Fail(errno);
  }
  bool exclusive = false;
  int wake[2] = {-1, -1};
  auto abandon = [&](int error) {
    if (exclusive) {
      ::ioctl(fd, TIOCNXCL);
    }
    ::close(fd);
    if (wake[0] >= 0) {
      ::close(wake[0]);
      ::close(wake[1]);
    }
    return Fail(error);
  };

  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) {
    return abandon(errno == EINVAL ? ENOTTY : errno);
  }
  // The lock first: a refused opener must not touch the holder's TIOCEXCL flag.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    return abandon(errno);
  }
  exclusive = ::ioctl(fd, TIOCEXCL) == 0;
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    wake[0] = wake[1] = -1;
    return abandon(errno);
  }
  ApplyRawMode(tio);
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
    return abandon(errno);
  }

  m_fd = fd;
  m_exclusive = exclusive;
  m_wakeRead = wake[0];
  m_wakeWrite = wake[1];
  m_mask = 0;
  m_broken = false;
  return Succeed();
}

void CSerialDevice::Close() {
  if (m_fd >= 0) {
    if (m_exclusive) {
      ::ioctl(m_fd, TIOCNXCL);
    }
    ::close(m_fd);  // also releases the flock
    m_fd = -1;
    m_exclusive = false;
  }
  if (m_wakeRead >= 0) {
    ::close(m_wakeRead);
    ::close(m_wakeWrite);
    m_wakeRead = m_wakeWrite = -1;
  }
  m_mask = 0;
}

bool CSerialDevice::IsOpen() const { return m_fd >= 0; }

bool CSerialDevice::SetBaudRate(std::uint32_t baud) {
  if (!IsOpen()) {
    return Fail(EBADF);
  }
  speed_t code = B0;
  if (!SpeedCodeForBaud(baud, code)) {
    return Fail(EINVAL);
  }
  const int error = UpdateTermios(m_fd, [code](termios& tio) {
    ::cfsetispeed(&tio, code);
    ::cfsetospeed(&tio, code);
  });
  return error == 0 ? Succeed() : Fail(error);
}

std::uint32_t CSerialDevice::BaudRate() const {
  termios tio{};
  if (!IsOpen() || ::tcgetattr(m_fd, &tio) != 0) {
    return 0;
  }
  return BaudForSpeedCode(::cfgetospeed(&tio));
}

bool CSerialDevice::SetLineControl(int parity, int byteSize, int stopBits) {
  if (!IsOpen()) {
    return Fail(EBADF);
  }
  termios probe{};
  if (!ApplyLineControl(probe, parity, byteSize, stopBits)) {
    return Fail(EINVAL);
  }
  const int error =
      UpdateTermios(m_fd, [=](termios& tio) { ApplyLineControl(tio, parity, byteSize, stopBits); });
  return error == 0 ? Succeed() : Fail(error);
}

bool CSerialDevice::SetFlowControl(std::uint32_t flags, int xonLimit, int xoffLimit, char xonChar,
                                   char xoffChar) {
  if (!IsOpen()) {
    return Fail(EBADF);
  }
  const bool ctsRts = (flags & 0x02) != 0;
  const int error =
      UpdateTermios(m_fd, [=](termios& tio) { ApplyFlowControl(tio, flags, xonChar, xoffChar); });
  if (error != 0) {
    return Fail(error);
  }
  // DSR/DTR handshake (bit 0) has no termios form: DTR is simply raised, as without handshake.
  int lines = TIOCM_DTR;
  if (!ctsRts) {
    lines |= TIOCM_RTS;  // with the handshake the driver drives RTS itself
  }
  // A pseudo-terminal has no modem lines: ENOTTY / EINVAL there are not failures.
  if (::ioctl(m_fd, TIOCMBIS, &lines) != 0 && errno != ENOTTY && errno != EINVAL) {
    return Fail(errno);
  }
  return Succeed();
}

int CSerialDevice::QueuedInput() {
  int queued = 0;
  if (!IsOpen()) {
    Fail(EBADF);
    return 0;
  }
  if (::ioctl(m_fd, FIONREAD, &queued) != 0) {
    Fail(errno);
    return 0;
  }
  return queued;
}

int CSerialDevice::Read(std::uint8_t* buffer, int count) {
  if (!IsOpen()) {
    Fail(EBADF);
    return 0;
  }
  if (count <= 0) {
    return 0;
  }
  for (;;) {
    const ssize_t n = ::read(m_fd, buffer, static_cast<std::size_t>(count));
    if (n > 0) {
      return static_cast<int>(n);
    }
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0 && errno == EAGAIN) {
      return 0;
    }
    // 0 (hung up), EIO (pty master gone, adapter pulled) or worse: waits must not retry it.
    m_broken = true;
    Fail(n == 0 ? EIO : errno);
    return 0;
  }
}

int CSerialDevice::Write(const std::uint8_t* buffer, int count, int timeoutMs) {
  if (!IsOpen()) {
    Fail(EBADF);
    return 0;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  int done = 0;
  while (done < count) {
    const ssize_t n = ::write(m_fd, buffer + done, static_cast<std::size_t>(count - done));
    if (n > 0) {
      done += static_cast<int>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0 && errno != EAGAIN) {
      Fail(errno);
      return done;
    }
    // The driver's output queue is full: wait for room until the time-out.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      Fail(ETIMEDOUT);
      return done;
    }
    pollfd out{m_fd, POLLOUT, 0};
    const int ready = ::poll(&out, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) {
      Fail(errno);
      return done;
    }
    if (ready > 0 && (out.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      Fail(EIO);
      return done;
    }
  }
  Succeed();
  return done;
}

void CSerialDevice::Drain(int timeoutMs) {
  // A device that vanished never empties its queue: nothing to wait for.
  if (!IsOpen() || m_broken) {
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int queued = 0;
  while (::ioctl(m_fd, TIOCOUTQ, &queued) == 0 && queued > 0 &&
         std::chrono::steady_clock::now() < deadline) {
    ::usleep(2000);
  }
}

void CSerialDevice::Purge() {
  if (IsOpen()) {
    ::tcflush(m_fd, TCIOFLUSH);
  }
}

void CSerialDevice::PurgeInput() {
  if (IsOpen()) {
    ::tcflush(m_fd, TCIFLUSH);
  }
}

void CSerialDevice::SetEventMask(std::uint32_t mask) {
  m_mask = mask;
  if (m_wakeWrite < 0) {
    return;
  }
  if (mask == 0) {
    const char wake = 1;
    // A full pipe already holds a wake-up; nothing else can fail here.
    while (::write(m_wakeWrite, &wake, 1) < 0 && errno == EINTR) {
    }
  } else {
    // Arming again: a clear that came before it does not end the new wait.
    DrainWakePipe(m_wakeRead);
  }
}

std::uint32_t CSerialDevice::WaitEvent() {
  for (;;) {
    const std::uint32_t mask = m_mask;
    if (mask == 0 || !IsOpen()) {
      return 0;
    }
    if (m_broken) {
      return 0;  // the failed read recorded why
    }
    pollfd fds[2] = {{m_fd, static_cast<short>((mask & EV_RXCHAR) != 0 ? POLLIN : 0), 0},
                     {m_wakeRead, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      Fail(errno);
      return 0;
    }
    if ((fds[1].revents & POLLIN) != 0) {
      DrainWakePipe(m_wakeRead);
      return 0;  // the mask was cleared
    }
    const short seen = fds[0].revents;
    if ((seen & POLLIN) != 0) {
      // Deliver what is queued before looking at a hang-up that came with it. Readable with
      // nothing queued only happens to a device that is gone.
      int queued = 0;
      if (::ioctl(m_fd, FIONREAD, &queued) == 0 && queued > 0) {
        return EV_RXCHAR;
      }
      m_broken = true;
      Fail(EIO);
      return 0;
    }
    if ((seen & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      m_broken = true;
      Fail(EIO);
      return 0;
    }
  }
}
