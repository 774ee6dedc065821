#pragma once
// The simulator's end of the line: a pseudo-terminal the program opens, or a real serial device.
// Either gives a descriptor to wait on in the host's poll loop.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "SimLine.h"
#include "platform/PseudoTerminal.h"
#include "platform/SerialDevice.h"

class CSimPort {
 public:
  virtual ~CSimPort() = default;
  // The path the program opens.
  virtual const std::string& Path() const = 0;
  // Readable when bytes from the program wait; -1 when there is nothing to wait on.
  virtual int ReadFd() const = 0;
  // Bytes read (0 when none wait), or -1 when the line is gone for now.
  virtual int Read(std::uint8_t* buffer, int count) = 0;
  // Bytes taken by the line (0 when it is full).
  virtual int Write(const std::uint8_t* buffer, int count) = 0;
  // Somebody listens at the other end.
  virtual bool PeerPresent() = 0;
  // The line as the clock's bytes cross it, given the clock's own framing now.
  virtual CSimLine Line(const CSimLine& clockLine) = 0;
};

// A pseudo-terminal: the program sets the line; the simulator reads its speed and stop bits back.
class CPtyPort final : public CSimPort {
 public:
  bool Open(std::string& error);
  const std::string& Path() const override { return m_pty.SlavePath(); }
  int ReadFd() const override { return m_pty.MasterFd(); }
  int Read(std::uint8_t* buffer, int count) override { return m_pty.Read(buffer, count); }
  int Write(const std::uint8_t* buffer, int count) override;
  bool PeerPresent() override { return m_pty.PeerPresent(); }
  CSimLine Line(const CSimLine& clockLine) override;

 private:
  CPseudoTerminal m_pty;
};

// A serial device: the simulator sets its side to the clock's framing. A reader thread waits on
// the device and hands the bytes over through a pipe, so the host polls one kind of descriptor.
class CDevicePort final : public CSimPort {
 public:
  ~CDevicePort() override;
  bool Open(const std::string& path, const CSimLine& line, std::string& error);
  const std::string& Path() const override { return m_path; }
  int ReadFd() const override { return m_pipeRead; }
  int Read(std::uint8_t* buffer, int count) override;
  int Write(const std::uint8_t* buffer, int count) override;
  bool PeerPresent() override { return !m_gone; }
  CSimLine Line(const CSimLine& clockLine) override;

 private:
  bool Apply(const CSimLine& line);
  void ReaderLoop();

  std::string m_path;
  CSerialDevice m_device;
  CSimLine m_applied{};
  int m_pipeRead = -1;
  int m_pipeWrite = -1;
  std::thread m_reader;
  std::atomic<bool> m_gone{false};
};
