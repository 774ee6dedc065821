// Closing: the End record and the log file written, the profile copy brought up to date, and the
// engine told to drop frames. Destruction leaves the clock speaking text.

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>

#include "link/TreatData.h"
#include "main/AlarmStatusPage.h"
#include "main/MainDialog.h"
#include "pages/GlobalStatusPage.h"
#include "pages/GpsStatusPage.h"
#include "platform/SignalBridge.h"

CMainDialog::~CMainDialog() {
  m_signals.reset();
  for (auto& dialog : m_dialogs) dialog.reset();
  // Nothing the engine's threads still post is delivered from here on.
  m_target.Close();
  if (m_treatData) {
    m_treatData->EnterTextMode();
    m_treatData.reset();  // tick thread joined, then the port closed
  }
}

void CMainDialog::RunClosingSequence() {
  if (m_closing.load()) return;
  m_alarmLog.LogEnd();
  m_profile.m_logFile = m_alarmLog.FileName();
  m_profile.m_password = m_access.ActivePassword();
  m_alarmLog.Close();
  m_closing.store(true);
}

// No question is asked.
void CMainDialog::closeEvent(QCloseEvent* event) {
  // While a dialog holds it, the window's close box does nothing, as for a disabled window.
  if (event->spontaneous() && IsLocked()) {
    event->ignore();
    return;
  }
  if (m_busy > 0) {
    m_closeRequested = true;
    event->ignore();
    return;
  }
  if (m_initialised) RunClosingSequence();
  for (EPage page : {EPage::kGlobalStatus, EPage::kGpsStatus, EPage::kAlarms}) {
    if (QWidget* window = PageWindow(page)) window->hide();
  }
  event->accept();  // hiding ends the modal run
}

// Escape would end the dialog without its closing sequence; the window closes only on purpose.
void CMainDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CMainDialog::reject() { close(); }

void CMainDialog::CloseLater() {
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// SIGTERM or SIGINT: a box waiting for the operator would hold the closing back, so it is
// dismissed first (as if its Escape button were pressed).
void CMainDialog::OnTerminationSignal() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (auto* box = qobject_cast<QMessageBox*>(w))
      box->reject();
    else if (auto* files = qobject_cast<QFileDialog*>(w))
      files->reject();
  }
  close();
}
