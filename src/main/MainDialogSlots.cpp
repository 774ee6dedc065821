// The modeless-dialog discipline: one slot per dialog, the main window disabled while one is open.

#include <QMenuBar>
#include <QToolBar>

#include "dialogs/SettingsDialog.h"
#include "link/TreatData.h"
#include "main/MainDialog.h"
#include "pages/GlobalStatusPage.h"
#include "pages/GpsStatusPage.h"
#include "platform/widgets/TemplateDialog.h"

bool CMainDialog::OpenModeless(EDialogSlot slot, std::unique_ptr<QWidget> dialog,
                               std::span<const std::uint8_t> readRequests, bool lockInputs) {
  if (!dialog || Dialog(slot)) return false;
  QWidget* window = dialog.get();
  m_dialogs[Index(slot)] = std::move(dialog);
  // Owned by the main window, as a window of its own.
  window->setParent(this, window->windowFlags() | Qt::Window);
  auto* tpl = qobject_cast<CTemplateDialog*>(window);
  if (tpl) {
    tpl->Create();
    // Read-only until the clock's answer has filled it.
    if (lockInputs) {
      if (auto* settings = qobject_cast<CSettingsDialog*>(window)) settings->EnableInputs(false);
      tpl->EnableControl(1, false);
    }
  }
  window->show();
  if (m_treatData)
    for (std::uint8_t code : readRequests) m_treatData->RequestReport(code);
  LockForDialog();
  return true;
}

// The dialog is hidden now and deleted from the event loop: a message box shown over it may still
// be running its own loop when a link loss closes it.
void CMainDialog::CloseDialog(EDialogSlot slot) {
  std::unique_ptr<QWidget>& held = m_dialogs[Index(slot)];
  if (!held) return;
  m_menuBar->setEnabled(true);
  m_toolBar->setEnabled(true);
  QWidget* window = held.release();
  window->hide();
  window->deleteLater();
}

void CMainDialog::LockForDialog() {
  m_gpsPage->setEnabled(false);
  m_globalPage->setEnabled(false);
  m_menuBar->setEnabled(false);
  m_toolBar->setEnabled(false);
}

bool CMainDialog::IsLocked() const { return !m_toolBar->isEnabled(); }
