#include "main/AckWatch.h"

#include "link/MessageCodes.h"
#include "res/StringTable.h"

namespace {
constexpr std::uint8_t kLastDetailedError = 4;
static_assert(kStrErrorCount + kLastDetailedError == kStrErrorRemoteLocked);

// "Command Error", a line feed, then the clock's reason (codes 0 to 4; none for other codes).
std::string CommandErrorText(std::uint8_t errorCode) {
  std::string text(LoadString(kStrCommandError));
  text += '\n';
  if (errorCode <= kLastDetailedError) text += LoadString(kStrErrorCount + errorCode);
  return text;
}
}  // namespace

void CAckWatch::SetPending(const CPendingCommand& p) {
  m_awaitedCode = p.code;
  m_awaitedCode2 = p.code2;
  m_acksExpected = p.acks;
  m_ackTicksLeft = p.ticks;
}

void CAckWatch::OnAcknowledgement(std::uint8_t code) {
  if (m_acksExpected != 0 && (code == m_awaitedCode || code == m_awaitedCode2)) --m_acksExpected;
}

void CAckWatch::OnErrorReport(std::uint8_t failedCommand, std::uint8_t failureCode) {
  if (m_acksExpected == 0) return;
  m_failedCommand = failedCommand;
  m_failureCode = failureCode;
  m_acksExpected = 0;
  m_awaitedCode = Report::kError;
  m_awaitedCode2 = Report::kError;
}

std::optional<CAckWatch::CEnd> CAckWatch::Tick() {
  if (m_ackBoxOpen) return std::nullopt;  // one finished command gives one box
  if (m_awaitedCode == 0 && m_awaitedCode2 == 0) return std::nullopt;
  if (m_acksExpected != 0 && m_ackTicksLeft != 0) {
    --m_ackTicksLeft;
    return std::nullopt;
  }
  CEnd end;
  if (m_awaitedCode == Report::kError && m_acksExpected == 0) {
    end.message = CommandErrorText(m_failureCode);
    m_awaitedCode2 = 0;
    m_awaitedCode = m_failedCommand;
    m_ackTicksLeft = 0;
  } else if (m_ackTicksLeft == 0) {
    // Only the tick count decides: an acknowledgement arriving after the ticks ran out is late.
    end.message = std::string(LoadString(kStrAckNotReceived));
  }
  end.code = m_awaitedCode;
  end.code2 = m_awaitedCode2;
  return end;
}
