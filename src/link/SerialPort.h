#pragma once
// The program's serial port: one open device with its line settings, recorded queue sizes and
// time-outs, the reader thread that moves received bytes into a CByteRing, and a write that is
// safe to call from several threads (one lock, the only one here).
//
// Life: closed -> open (Open) -> running (StartThread/StartReader) -> stopped (StopThread) ->
// closed (Close or destruction). A port runs a thread once: a stopped port never starts another
// one; reconnecting uses a new port object.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/SerialDevice.h"

class CByteRing;

class CSerialPort {
 public:
  static constexpr std::uint32_t kMaxDword = 0xFFFFFFFFu;
  static constexpr int kReaderBufferSize = 4096;
  static constexpr int kErrorAlreadyExists = 183;  // a thread was already started

  CSerialPort();
  // Opens `name` at once; judge the result by IsOpen() && LastError() == 0.
  explicit CSerialPort(const std::string& name);
  virtual ~CSerialPort();  // stops the thread, closes
  CSerialPort(const CSerialPort&) = delete;
  CSerialPort& operator=(const CSerialPort&) = delete;

  // Opens the device (a path, or "COMn") and applies the defaults in order: 19200 bit/s, no
  // parity, 8 data bits, one stop bit, flow control 3, queues 4096/4096, read time-outs
  // MAXDWORD/0/0, write time-outs 0/1000 ms, event mask EV_RXCHAR, both queues purged. Returns
  // true whenever the device opened; LastError() then holds the first default that failed, or 0.
  bool Open(const std::string& name);
  // Stops the thread, lets written bytes leave (at most 1 s), drops the unread input, closes;
  // nothing when not open.
  void Close();
  bool IsOpen() const { return m_device.IsOpen(); }
  int LastError() const { return m_lastError; }

  // Line settings in the profile's encodings (see CSerialDevice). Each returns false and sets
  // LastError() on failure, clears it on success.
  bool SetBaudRate(std::uint32_t baud);
  bool SetLineControl(int parity, int byteSize, int stopBits);
  bool SetFlowControl(std::uint32_t flags, int xonLimit, int xoffLimit, char xonChar,
                      char xoffChar);
  // Recorded only: the driver's queues have a fixed size, and a read always returns at once with
  // what is queued whatever the read time-outs say.
  bool SetupQueues(std::uint32_t inQueue, std::uint32_t outQueue);
  bool SetReadTimeouts(std::uint32_t interval, std::uint32_t multiplier, std::uint32_t constant);
  // A write gives up after multiplier x bytes + constant ms (1000 ms by default).
  bool SetWriteTimeouts(std::uint32_t multiplier, std::uint32_t constant);

  // Reads what is queued, at most `count` bytes (with `all`, up to `count` of what arrived);
  // returns the number read, 0 when not open or nothing is queued.
  virtual int Read(std::uint8_t* buffer, int count, bool all);
  // Any thread. Blocks until the driver took every byte or the write time-out ran out; returns
  // the number of bytes written.
  virtual int Write(const std::uint8_t* buffer, int count);
  // The event wait, as the reader thread uses it: arm, then wait for the event mask.
  virtual bool ArmEventWait();
  // wait: block until a character arrives (EV_RXCHAR), the mask is cleared or the device fails
  // (0). Without wait: EV_RXCHAR when something is queued now, else 0.
  virtual std::uint32_t WaitEventResult(bool wait);
  void SetEventMask(std::uint32_t mask);

  // Starts the one thread of this port running `procedure`. Refused (false, LastError() 183)
  // when a thread was already started, even if it has been stopped since.
  bool StartThread(std::function<int()> procedure);
  // Starts the reader thread: waits for received characters, reads up to 4096 bytes at a time
  // and pushes each byte, in order, into `ring`. It ends when the port is stopped (result 0),
  // when the device fails or vanishes (0, LastError() set) or when arming fails (-1).
  bool StartReader(CByteRing& ring);
  // Clears the event mask (which ends the reader's wait) and joins the thread. Nothing when no
  // thread was started.
  void StopThread();

  // The thread's state, for whoever supervises it: whether its procedure has returned, and
  // what it returned.
  bool ThreadFinished() const { return m_threadFinished; }
  int ThreadResult() const { return m_threadResult; }

 private:
  enum class ThreadState { None, Started, Stopped };

  int ReaderLoop(CByteRing& ring);
  bool Record(bool ok);  // copies the device's error, or clears it

  CSerialDevice m_device;
  std::atomic<int> m_lastError{0};

  std::uint32_t m_inQueue = 0, m_outQueue = 0;
  std::uint32_t m_readInterval = 0, m_readMultiplier = 0, m_readConstant = 0;
  std::atomic<std::uint32_t> m_writeMultiplier{0};
  std::atomic<std::uint32_t> m_writeConstant{1000};

  std::mutex m_writeLock;  // one write on the line at a time

  std::thread m_thread;
  ThreadState m_threadState = ThreadState::None;
  std::atomic<bool> m_stopRequested{false};
  std::atomic<bool> m_threadFinished{false};
  std::atomic<int> m_threadResult{0};
};
