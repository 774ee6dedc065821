// The application messages the main window receives: every one is routed here, on the
// user-interface thread, in the order it was posted.

#include "link/TreatData.h"
#include "main/DialogDescriptor.h"
#include "main/MainDialog.h"
#include "platform/widgets/TemplateDialog.h"

void CMainDialog::OnAppMessage(CAppMessage& msg) {
  // Once closing has begun, nothing more reaches the log or the screen; payloads are freed
  // with their messages.
  if (m_closing.load()) return;
  const unsigned id = msg.id;
  if (id == AppMsg::UPDATE_MEMBERS) return OnUpdateMembers(msg);
  if (id == AppMsg::TOD_DISPLAY) return OnTodDisplay(msg);
  if (id == AppMsg::INTERPRET_ACK_FLAGS) return OnAckTick();
  if (id == AppMsg::LINK_ERROR) return OnLinkLost();
  if (id == AppMsg::PUT_LED_DC_ON) return OnLinkRestored();
  if (id == AppMsg::DOWNLOAD_FLASH) return OnDownloadFlash(msg);
  OnDialogMessage(msg);
}

// A dialog's message: wParam 1 is its OK, anything else closes it.
bool CMainDialog::OnDialogMessage(CAppMessage& msg) {
  const CDialogDescriptor* row = CDialogTable::ByMessage(msg.id);
  if (!row) return false;
  if (msg.wParam != 1 || row->ok == EOkAction::kClose) {
    CloseDialog(row->slot);
    return true;
  }
  // An OK needs its dialog: a late OK from a dialog already closed does nothing.
  QWidget* dialog = Dialog(row->slot);
  if (!row->send || !dialog || !m_treatData) return true;
  if (!row->send(*this, *dialog) || row->ok != EOkAction::kCommand) return true;
  SetPending(row->pending.code, row->pending.code2, row->pending.acks, row->pending.ticks);
  if (auto* tpl = qobject_cast<CTemplateDialog*>(dialog)) {
    tpl->EnableControl(1, false);
    tpl->EnableControl(2, false);
  }
  return true;
}

void CMainDialog::ReconnectTo(const std::string& port) {
  if (!port.empty() && m_treatData) RunBusy([this, &port] { m_treatData->Reconnect(port); });
}

void CMainDialog::SetPending(std::uint8_t code, std::uint8_t code2, std::uint8_t acks,
                             std::uint8_t ticks) {
  m_ackWatch.SetPending({code, code2, acks, ticks});
}
