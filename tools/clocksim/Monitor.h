#pragma once
// The clock's resident monitor: a line dialogue in plain text, reached by "debug" and used to
// reload the flash. Commands end with a carriage return or a line feed (CR LF counts once); NUL
// bytes are ignored; names are taken in either case, numbers in hexadecimal.
//
//   EF base [size]      erase size bytes (0x100000 when absent), "EF DONE" after the erase time
//   wf address length   "WF WAIT", then exactly length (1..0x200) raw bytes, then "WF DONE"
//   AP address          set the application entry point, "AP DONE"
//   MM address;L        "MM aaaaaaaa vvvvvvvv?": the long word there (;W a word, ;B a byte). A hex
//                       value writes it, an empty line shows the next one, "." leaves
//   GO address          start the application (the simulator then boots into frames)
//
// Every answer but the data phase's ends with the prompt "=>". Answers wait out the slow-monitor
// fault; the erase makes the monitor deaf until it is done.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Faults.h"
#include "FlashMemory.h"
#include "SimClock.h"

class CMonitor {
 public:
  CMonitor(CFlashMemory& flash, CFaults& faults, SimTime eraseTime);

  // "debug" was received: drop any half-typed command and show the prompt.
  void Enter(SimTime now);
  void Receive(const std::uint8_t* bytes, std::size_t count, SimTime now);
  // Releases the answers that are due.
  void Poll(SimTime now);
  SimTime NextDue() const;
  std::string TakeOutput();
  // Set once by GO: the address the application starts at.
  std::optional<std::uint32_t> TakeGo();

  std::optional<std::uint32_t> EntryPoint() const { return m_entryPoint; }
  // Data bytes still awaited after "WF WAIT" (0 outside the data phase).
  std::size_t AwaitedData() const { return m_dataRemaining; }

  static constexpr std::uint32_t kMaxChunk = 0x200;
  static constexpr std::uint32_t kDefaultEraseSize = 0x100000;
  // A data phase that receives nothing for this long is abandoned.
  static constexpr SimTime kDataTimeout = 5 * kSecond;

 private:
  void Line(const std::string& line, SimTime now);
  void Command(const std::string& line, SimTime now);
  void MemoryLine(const std::string& line, SimTime now);
  void ShowMemory(SimTime now);
  void Answer(std::string text, SimTime now, SimTime extra = 0);
  void DataByte(std::uint8_t b, SimTime now);

  CFlashMemory& m_flash;
  CFaults& m_faults;
  SimTime m_eraseTime;

  struct CAnswer {
    SimTime due;
    std::string text;
  };
  std::deque<CAnswer> m_answers;
  std::string m_output;
  std::string m_line;
  bool m_lastWasCr = false;
  SimTime m_deafUntil = 0;

  // Data phase of "wf".
  std::size_t m_dataRemaining = 0;
  std::uint32_t m_dataAddress = 0;
  std::vector<std::uint8_t> m_data;
  SimTime m_dataDeadline = kNever;

  // Memory-modify mode of "MM".
  std::optional<std::uint32_t> m_memoryAddress;
  int m_memoryWidth = 4;

  std::optional<std::uint32_t> m_entryPoint;
  std::optional<std::uint32_t> m_go;
};
