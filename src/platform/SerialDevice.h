#pragma once
// One serial device on termios: open exclusively, line settings, wait for a character, read, write.
//
// Open() takes a device path, or a port name "COMn" looked up in the serial port map. It opens
// with O_NOCTTY | O_NONBLOCK and takes the device exclusively (TIOCEXCL and flock, since root
// ignores TIOCEXCL): a second opener, in this process or another, is refused. Every failing call
// records an errno value in LastError(); a successful Open() leaves it 0.

#include <atomic>
#include <cstdint>
#include <string>

// Comm event bits; the numbers are those the profile and the engine use.
enum : std::uint32_t { EV_RXCHAR = 0x0001 };

class CSerialDevice {
 public:
  CSerialDevice();
  ~CSerialDevice();  // closes
  CSerialDevice(const CSerialDevice&) = delete;
  CSerialDevice& operator=(const CSerialDevice&) = delete;

  bool Open(const std::string& name);
  // The device path Open(name) would open: `name` itself when it is a path, the serial port
  // map's entry for "COMn", "" when there is none. User-interface thread (it reads the registry).
  static std::string PathForName(const std::string& name);
  // The name of the group that owns the device at `path` (links followed), "" when unknown.
  static std::string OwningGroup(const std::string& path);
  void Close();
  bool IsOpen() const;
  int LastError() const { return m_lastError; }

  // Line settings in the profile's encodings: parity 0 none, 1 odd, 2 even; byteSize 5..8;
  // stopBits 0 one, 1 one and a half (taken as two), 2 two. Speeds other than 2400, 4800, 9600,
  // 19200 (and the usual higher rates) are refused.
  bool SetBaudRate(std::uint32_t baud);
  bool SetLineControl(int parity, int byteSize, int stopBits);
  // flags bit 0: DSR/DTR handshake, bit 1: CTS/RTS handshake, bit 4: XON/XOFF both ways. Without
  // handshake DTR and RTS are simply raised.
  bool SetFlowControl(std::uint32_t flags, int xonLimit, int xoffLimit, char xonChar,
                      char xoffChar);
  std::uint32_t BaudRate() const;  // what the device is set to now, 0 when unknown

  // Bytes waiting in the driver's input queue.
  int QueuedInput();
  // Reads at most count bytes of what is queued and returns at once (0 when none).
  int Read(std::uint8_t* buffer, int count);
  // Writes count bytes, giving up after timeoutMs; returns the number written.
  int Write(const std::uint8_t* buffer, int count, int timeoutMs);
  // Drops what is queued in both directions.
  void Purge();
  // Drops only what was received: bytes written but not yet sent still leave.
  void PurgeInput();
  // Waits until the bytes written have left the output queue, at most timeoutMs.
  void Drain(int timeoutMs);

  // Event wait. SetEventMask(EV_RXCHAR) arms it; WaitEvent() blocks until input is queued
  // (returns EV_RXCHAR), until another thread calls SetEventMask(0) (returns 0 at once), or until
  // the device fails or vanishes (returns 0, LastError set). It never spins. A clear made before
  // the mask is set again does not end the next wait. Close() only once no wait is running.
  void SetEventMask(std::uint32_t mask);
  std::uint32_t WaitEvent();

 private:
  bool Fail(int error);  // records why (errno, mapped once there) and returns false
  bool Succeed();        // clears the last error and returns true

  int m_fd = -1;
  bool m_exclusive = false;  // TIOCEXCL set by us, cleared again before closing
  std::atomic<bool> m_broken{false};  // the device vanished: later waits fail at once
  // Written by the reader thread and by writers at the same time.
  std::atomic<int> m_lastError{0};
  int m_wakeRead = -1;  // pipe that ends a wait when the mask is cleared
  int m_wakeWrite = -1;
  std::atomic<std::uint32_t> m_mask{0};
};
