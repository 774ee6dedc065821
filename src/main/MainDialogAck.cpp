// The acknowledgement tick: every time report advances the watch over the pending command, which
// ends in success, the clock's refusal or a time-out, and closes the command's dialogs.

#include "main/DialogDescriptor.h"
#include "main/MainDialog.h"
#include "platform/Prompts.h"
#include "res/MenuResource.h"

void CMainDialog::OnAckTick() {
  const std::optional<CAckWatch::CEnd> end = m_ackWatch.Tick();
  if (!end) return;
  if (!end->message.empty()) {
    // Further ticks may arrive while the box is up: the watch makes them do nothing.
    m_ackWatch.SetBoxOpen(true);
    Prompts().MessageBox(end->message, "", MB_OK);
    m_ackWatch.SetBoxOpen(false);
  }
  // The time reference's pair ends with its first code: the dialog table knows both.
  CloseCommandDialogs(end->code);
  SetPending(0, 0, 0, 0);
}

// Every dialog whose command has that code, in table order (the GPS configuration is sent by
// the GPS mode, position and time reference dialogs).
void CMainDialog::CloseCommandDialogs(std::uint8_t code) {
  if (code == 0) return;
  CDialogTable::ForEach([&](const CDialogDescriptor& d) {
    if (d.ok != EOkAction::kCommand || (d.pending.code != code && d.pending.code2 != code)) return;
    QWidget* dialog = Dialog(d.slot);
    if (!dialog) return;
    if (d.onCommandEnd) d.onCommandEnd(*this, *dialog);
    CloseDialog(d.slot);
  });
}

void CMainDialog::SetInternalTimeLock(std::uint8_t value) {
  m_internalTimeLocked = value == 1 ? 1 : 0;
  EnableItem(kCmdInternalDateHour, m_internalTimeLocked == 0);
}
