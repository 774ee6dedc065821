// The acknowledgement tick: every time report advances the watch over the pending command, which
// ends in success, the clock's refusal or a time-out, and closes the command's dialog.

#include "main/MainDialog.h"
#include "platform/Prompts.h"
#include "res/MenuResource.h"
#include "res/StringTable.h"

namespace {
constexpr std::uint8_t kCodeError = 64;
constexpr unsigned kIdAckNotReceived = 155;
constexpr unsigned kIdCommandError = 331;

struct CCommandDialog {
  std::uint8_t code;
  EDialogSlot slot;
};
// Which dialog a finished command closes; code 10 is sent by three dialogs, closed in this order.
constexpr CCommandDialog kCommandDialogs[] = {
    {1, EDialogSlot::kTodOutput},
    {2, EDialogSlot::kTodPeriod},
    {4, EDialogSlot::kGpsDateHour},
    {6, EDialogSlot::kClockCharacteristics},
    {7, EDialogSlot::kTimeReference},
    {8, EDialogSlot::kAntennaDelay},
    {9, EDialogSlot::kLeapSecond},
    {10, EDialogSlot::kGpsMode},
    {10, EDialogSlot::kAntennaPosition},
    {10, EDialogSlot::kTimeReference},
    {13, EDialogSlot::kDateFormat},
    {14, EDialogSlot::kAlarmLimits},
    {15, EDialogSlot::kDisciplining},
    {16, EDialogSlot::kClockReboot},
    {17, EDialogSlot::kInternalDateHour},
    {23, EDialogSlot::kNetwork},
    {25, EDialogSlot::kKalman},
};

// "Command Error", a line feed, then the clock's reason (codes 0 to 4; none for other codes).
std::string CommandErrorText(std::uint8_t errorCode) {
  std::string text(LoadString(kIdCommandError));
  text += '\n';
  if (errorCode <= 4) text += LoadString(332 + errorCode);
  return text;
}
}  // namespace

void CMainDialog::OnAckTick() {
  if (m_ackBoxOpen) return;  // one finished command gives one box
  if (m_awaitedCode == 0 && m_awaitedCode2 == 0) return;
  if (m_acksExpected != 0 && m_ackTicksLeft != 0) {
    --m_ackTicksLeft;
    return;
  }
  // Further ticks may arrive while a box is up: the flag makes them do nothing.
  if (m_awaitedCode == kCodeError && m_acksExpected == 0) {
    m_ackBoxOpen = true;
    Prompts().MessageBox(CommandErrorText(m_failureCode), "", MB_OK);
    m_ackBoxOpen = false;
    m_awaitedCode2 = 0;
    m_awaitedCode = m_failedCommand;
    m_ackTicksLeft = 0;
  } else if (m_ackTicksLeft == 0) {
    m_ackBoxOpen = true;
    Prompts().MessageBox(std::string(LoadString(kIdAckNotReceived)), "", MB_OK);
    m_ackBoxOpen = false;
  }
  CloseCommandDialogs(m_awaitedCode);
  if (m_awaitedCode2 == 10) CloseDialog(EDialogSlot::kTimeReference);
  SetPending(0, 0, 0, 0);
}

void CMainDialog::CloseCommandDialogs(std::uint8_t code) {
  for (const CCommandDialog& entry : kCommandDialogs) {
    if (entry.code == code) CloseDialog(entry.slot);
  }
}
