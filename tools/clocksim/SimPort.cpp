/*
 * Implements the two line ends. The pseudo-terminal port forwards to the platform pseudo-terminal
 * and reads back the speed the program set. The device port sets the real device's framing and
 * runs a reader thread that copies received bytes into a pipe the host polls. Its destructor stops
 * that thread before closing the device and the pipe.
 */
#include "SimPort.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool CPtyPort::Open(std::string& error) {
  if (m_pty.Open()) return true;
  error = std::string("cannot create a pseudo-terminal: ") + std::strerror(m_pty.LastError());
  return false;
}

int CPtyPort::Write(const std::uint8_t* buffer, int count) {
  const int n = m_pty.Write(buffer, count);
  // A failed write counts as nothing taken, so the caller never sees a negative count.
  return n < 0 ? 0 : n;
}

CSimLine CPtyPort::Line(const CSimLine& clockLine) {
  CSimLine line = clockLine;
  CPtyLine set;
  if (m_pty.ReadLine(set)) {
    // A speed of 0 keeps the clock's own speed.
    if (set.baud != 0) line.baud = set.baud;
    line.stopBits = set.stopBits;
    // Parity crosses only where the system keeps it; a Linux pseudo-terminal never does.
    if (set.parity != 0) {
      line.parity = set.parity == 1 ? 'O' : 'E';
      line.dataBits = set.dataBits;
    }
  }
  return line;
}

CDevicePort::~CDevicePort() {
  if (m_reader.joinable()) {
    // The reader loops only while WaitEvent reports EV_RXCHAR; the mask is cleared before it is
    // joined.
    m_device.SetEventMask(0);
    m_reader.join();
  }
  m_device.Close();
  if (m_pipeRead >= 0) ::close(m_pipeRead);
  if (m_pipeWrite >= 0) ::close(m_pipeWrite);
}

bool CDevicePort::Apply(const CSimLine& line) {
  // Parity is coded 0, 1, 2 for N, O, E; two stop bits are passed as 2 and one as 0.
  const int parity = line.parity == 'N' ? 0 : line.parity == 'O' ? 1 : 2;
  const bool ok = m_device.SetLineControl(parity, line.dataBits, line.stopBits == 2 ? 2 : 0) &&
                  m_device.SetBaudRate(line.baud);
  if (ok) m_applied = line;
  return ok;
}

bool CDevicePort::Open(const std::string& path, const CSimLine& line, std::string& error) {
  m_path = path;
  if (!m_device.Open(path)) {
    error = path + ": " + std::strerror(m_device.LastError());
    return false;
  }
  if (!Apply(line) || !m_device.SetFlowControl(0, 100, 100, 17, 19)) {
    error = path + ": cannot set the line " + line.Text() + ": " + std::strerror(m_device.LastError());
    return false;
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  m_pipeRead = fds[0];
  m_pipeWrite = fds[1];
  // Only the reader may block on a full pipe; let it, the host drains it every loop.
  ::fcntl(m_pipeWrite, F_SETFL, ::fcntl(m_pipeWrite, F_GETFL) & ~O_NONBLOCK);
  m_device.SetEventMask(EV_RXCHAR);
  m_reader = std::thread([this] { ReaderLoop(); });
  return true;
}

void CDevicePort::ReaderLoop() {
  std::uint8_t buffer[4096];
  while (m_device.WaitEvent() & EV_RXCHAR) {
    const int n = m_device.Read(buffer, sizeof buffer);
    for (int done = 0; done < n;) {
      const ssize_t w = ::write(m_pipeWrite, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return;
      done += static_cast<int>(w);
    }
  }
  // A wait that ended with a device error marks the peer gone, so the host discards what the clock
  // says.
  if (m_device.LastError() != 0) m_gone = true;
  // End of the stream for the host.
  ::close(m_pipeWrite);
  m_pipeWrite = -1;
}

int CDevicePort::Read(std::uint8_t* buffer, int count) {
  for (;;) {
    const ssize_t n = ::read(m_pipeRead, buffer, static_cast<std::size_t>(count));
    if (n > 0) return static_cast<int>(n);
    if (n == 0) return -1;  // the reader ended: the device is gone
    if (errno == EINTR) continue;
    // On the nonblocking read end, EAGAIN means nothing waits and is reported as 0 bytes.
    return errno == EAGAIN ? 0 : -1;
  }
}

int CDevicePort::Write(const std::uint8_t* buffer, int count) {
  return m_device.Write(buffer, count, 100);
}

CSimLine CDevicePort::Line(const CSimLine& clockLine) {
  // Sets the device again only when the clock's framing changed; if that fails, the framing last
  // applied is returned.
  if (!(clockLine == m_applied)) Apply(clockLine);
  return m_applied;
}
