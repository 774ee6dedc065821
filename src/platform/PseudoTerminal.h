#pragma once
// A pseudo-terminal seen from its master side: the clock simulator plays the clock on the master
// while the program opens the slave path like any serial device.
//
// The slave is put in raw mode at creation (no echo, no line editing), so bytes cross unchanged in
// both directions before and after the program has applied its own settings. Reads and writes on
// the master never block.
//
// A Linux pseudo-terminal carries the speed and the stop bits the program sets on the slave, but
// no parity and no character size: PARENB always reads clear and CSIZE always CS8.

#include <cstdint>
#include <string>

// What the program set on the slave, in its own encodings: parity 0 none / 1 odd / 2 even, data
// bits 5..8, stop bits 1 or 2. baud is 0 when the speed has no number we know.
struct CPtyLine {
  std::uint32_t baud = 0;
  int parity = 0;
  int dataBits = 8;
  int stopBits = 1;
  bool operator==(const CPtyLine&) const = default;
};

class CPseudoTerminal {
 public:
  CPseudoTerminal() = default;
  ~CPseudoTerminal();  // closes the master: the slave path disappears and its opener sees a hang-up
  CPseudoTerminal(const CPseudoTerminal&) = delete;
  CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

  // Creates the pair; false with LastError() set when the system refuses.
  bool Open();
  void Close();
  bool IsOpen() const { return m_master >= 0; }
  int LastError() const { return m_lastError; }

  // Path a program opens, e.g. "/dev/pts/3"; "" while closed.
  const std::string& SlavePath() const { return m_slavePath; }
  // For the caller's poll loop; -1 while closed.
  int MasterFd() const { return m_master; }

  // Bytes the program wrote: the count read (0 when none is waiting), or -1 with LastError() set.
  // EIO means no program holds the slave open.
  int Read(std::uint8_t* buffer, int count);
  // Bytes towards the program: the count taken (0 when the queue is full), or -1 on failure.
  int Write(const std::uint8_t* buffer, int count);

  // True while a program holds the slave open. Before anyone opened it the answer is true too: the
  // kernel reports a hang-up only once an opener has closed it again.
  bool PeerPresent() const;

  // The slave's current line settings (read through the master); false when closed.
  bool ReadLine(CPtyLine& line) const;

 private:
  int Fail(int error);

  int m_master = -1;
  int m_lastError = 0;
  std::string m_slavePath;
};
