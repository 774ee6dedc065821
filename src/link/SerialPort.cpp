#include "link/SerialPort.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <limits>
#include <system_error>

#include "link/ByteRing.h"

namespace {

// A write with no time-out at all could hang the user-interface thread on a stalled line.
constexpr std::uint32_t kFallbackWriteTimeoutMs = 1000;

}  // namespace

CSerialPort::CSerialPort() = default;

CSerialPort::CSerialPort(const std::string& name) { Open(name); }

CSerialPort::~CSerialPort() {
  StopThread();
  Close();
}

bool CSerialPort::Record(bool ok) {
  m_lastError = ok ? 0 : m_device.LastError();
  return ok;
}

bool CSerialPort::Open(const std::string& name) {
  Close();
  m_lastError = 0;
  if (!m_device.Open(name)) {
    m_lastError = m_device.LastError();
    return false;
  }
  int firstError = 0;
  auto apply = [&](bool ok) {
    if (!ok && firstError == 0) {
      firstError = m_lastError;
    }
  };
  apply(SetBaudRate(19200));
  apply(SetLineControl(0, 8, 0));
  apply(SetFlowControl(3, 100, 100, 17, 19));
  apply(SetupQueues(4096, 4096));
  apply(SetReadTimeouts(kMaxDword, 0, 0));
  apply(SetWriteTimeouts(0, 1000));
  SetEventMask(EV_RXCHAR);
  m_device.Purge();
  // A default the device refused makes the open a failure for callers that check.
  m_lastError = firstError;
  return true;
}

void CSerialPort::Close() {
  if (!IsOpen()) {
    return;
  }
  StopThread();
  // The last frame (the clock told to speak text) must reach the line: only the input is
  // dropped. A pseudo-terminal or a buffering USB adapter may report an empty output queue
  // while the bytes are still on their way, and a flush of the output would lose them.
  m_device.Drain(static_cast<int>(kFallbackWriteTimeoutMs));
  m_device.PurgeInput();
  m_device.Close();
}

bool CSerialPort::SetBaudRate(std::uint32_t baud) { return Record(m_device.SetBaudRate(baud)); }

bool CSerialPort::SetLineControl(int parity, int byteSize, int stopBits) {
  return Record(m_device.SetLineControl(parity, byteSize, stopBits));
}

bool CSerialPort::SetFlowControl(std::uint32_t flags, int xonLimit, int xoffLimit, char xonChar,
                                 char xoffChar) {
  return Record(m_device.SetFlowControl(flags, xonLimit, xoffLimit, xonChar, xoffChar));
}

bool CSerialPort::SetupQueues(std::uint32_t inQueue, std::uint32_t outQueue) {
  if (!IsOpen()) {
    m_lastError = EBADF;
    return false;
  }
  m_inQueue = inQueue;
  m_outQueue = outQueue;
  m_lastError = 0;
  return true;
}

bool CSerialPort::SetReadTimeouts(std::uint32_t interval, std::uint32_t multiplier,
                                  std::uint32_t constant) {
  if (!IsOpen()) {
    m_lastError = EBADF;
    return false;
  }
  m_readInterval = interval;
  m_readMultiplier = multiplier;
  m_readConstant = constant;
  m_lastError = 0;
  return true;
}

bool CSerialPort::SetWriteTimeouts(std::uint32_t multiplier, std::uint32_t constant) {
  if (!IsOpen()) {
    m_lastError = EBADF;
    return false;
  }
  m_writeMultiplier = multiplier;
  m_writeConstant = constant;
  m_lastError = 0;
  return true;
}

int CSerialPort::Read(std::uint8_t* buffer, int count, bool all) {
  if (!IsOpen() || buffer == nullptr) {
    return 0;
  }
  if (!all) {
    count = std::min(count, m_device.QueuedInput());
  }
  if (count <= 0) {
    return 0;
  }
  const int n = m_device.Read(buffer, count);
  if (n == 0 && m_device.LastError() != 0) {
    m_lastError = m_device.LastError();
  }
  return n;
}

int CSerialPort::Write(const std::uint8_t* buffer, int count) {
  if (buffer == nullptr || count <= 0) {
    return 0;
  }
  std::lock_guard<std::mutex> lock(m_writeLock);
  if (!IsOpen()) {
    m_lastError = EBADF;
    return 0;
  }
  std::uint64_t timeout = std::uint64_t{m_writeMultiplier} * static_cast<std::uint64_t>(count) +
                          m_writeConstant;
  if (timeout == 0) {
    timeout = kFallbackWriteTimeoutMs;
  }
  timeout = std::min<std::uint64_t>(timeout, std::numeric_limits<int>::max());
  const int written = m_device.Write(buffer, count, static_cast<int>(timeout));
  m_lastError = written == count ? 0 : m_device.LastError();
  return written;
}

bool CSerialPort::ArmEventWait() {
  if (!IsOpen()) {
    m_lastError = EBADF;
    return false;
  }
  return true;
}

std::uint32_t CSerialPort::WaitEventResult(bool wait) {
  // A stop may come before the reader's first wait; it must end the thread all the same.
  if (m_stopRequested) {
    return 0;
  }
  if (!wait) {
    return m_device.QueuedInput() > 0 ? std::uint32_t{EV_RXCHAR} : 0u;
  }
  const std::uint32_t mask = m_device.WaitEvent();
  if (mask == 0 && !m_stopRequested && m_device.LastError() != 0) {
    m_lastError = m_device.LastError();
  }
  return mask;
}

void CSerialPort::SetEventMask(std::uint32_t mask) { m_device.SetEventMask(mask); }

bool CSerialPort::StartThread(std::function<int()> procedure) {
  if (m_threadState != ThreadState::None) {
    m_lastError = kErrorAlreadyExists;
    return false;
  }
  if (!procedure) {
    m_lastError = EINVAL;
    return false;
  }
  m_stopRequested = false;
  m_threadFinished = false;
  try {
    m_thread = std::thread([this, run = std::move(procedure)] {
      m_threadResult = run();
      m_threadFinished = true;
    });
  } catch (const std::system_error& e) {
    m_lastError = e.code().value() != 0 ? e.code().value() : EAGAIN;
    return false;
  }
  m_threadState = ThreadState::Started;
  m_lastError = 0;
  return true;
}

bool CSerialPort::StartReader(CByteRing& ring) {
  return StartThread([this, &ring] { return ReaderLoop(ring); });
}

void CSerialPort::StopThread() {
  if (m_threadState != ThreadState::Started) {
    return;
  }
  // The flag covers a stop that comes before the reader armed its wait; the cleared mask ends
  // a wait in progress.
  m_stopRequested = true;
  SetEventMask(0);
  if (m_thread.joinable()) {
    m_thread.join();
  }
  m_threadState = ThreadState::Stopped;
}

int CSerialPort::ReaderLoop(CByteRing& ring) {
  SetEventMask(EV_RXCHAR);
  if (!ArmEventWait()) {
    return -1;
  }
  std::array<std::uint8_t, kReaderBufferSize> buffer{};
  std::uint32_t mask = 0;
  do {
    mask = WaitEventResult(true);
    if ((mask & EV_RXCHAR) != 0) {
      const int n = Read(buffer.data(), kReaderBufferSize, false);
      for (int i = 0; i < n; ++i) {
        ring.Push(buffer[i]);
      }
      ArmEventWait();
    }
  } while (mask != 0);
  return 0;
}
