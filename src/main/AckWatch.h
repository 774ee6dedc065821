#pragma once
// The watch over the command sent last: which acknowledgements are still awaited and how many
// acknowledgement ticks (one per time report) it has left. A command ends in success, in the
// clock's refusal or in a time-out; the owner shows the box and closes the command's dialogs.
// User-interface thread only.

#include <cstdint>
#include <optional>
#include <string>

// (code, second code, acknowledgements, ticks); all 0 = nothing pending.
struct CPendingCommand {
  std::uint8_t code = 0, code2 = 0, acks = 0, ticks = 0;
  bool operator==(const CPendingCommand&) const = default;
};

class CAckWatch {
 public:
  // How a finished command ended: the box to show ("" on success) and the codes whose dialogs
  // close (the refused command's own code after a refusal).
  struct CEnd {
    std::string message;
    std::uint8_t code = 0;
    std::uint8_t code2 = 0;
  };

  void SetPending(const CPendingCommand& p);
  CPendingCommand Pending() const { return {m_awaitedCode, m_awaitedCode2, m_acksExpected, m_ackTicksLeft}; }

  // An acknowledgement frame of that code; counts only for an awaited code.
  void OnAcknowledgement(std::uint8_t code);
  // The clock's error report; ignored when nothing is awaited.
  void OnErrorReport(std::uint8_t failedCommand, std::uint8_t failureCode);
  // One acknowledgement tick. Returns the end of the command when it has just finished; the
  // pending command is kept until the owner calls SetPending({}) after closing its dialogs.
  std::optional<CEnd> Tick();

  // A box of the tick is on screen: ticks arriving meanwhile do nothing.
  void SetBoxOpen(bool open) { m_ackBoxOpen = open; }

 private:
  std::uint8_t m_awaitedCode = 0;
  std::uint8_t m_awaitedCode2 = 0;
  std::uint8_t m_acksExpected = 0;
  std::uint8_t m_ackTicksLeft = 0;
  bool m_ackBoxOpen = false;
  std::uint8_t m_failedCommand = 0;
  std::uint8_t m_failureCode = 0;
};
