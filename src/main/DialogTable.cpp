// The table of the main window's modeless dialogs, and the rows of the shell's own dialogs.

#include <algorithm>

#include "app/AboutDialog.h"
#include "app/ComPortDialog.h"
#include "main/DialogDescriptor.h"
#include "main/MainDialog.h"
#include "res/MenuResource.h"

namespace {
using S = EDialogSlot;

// Setup COM port shows the profile's line as it is; the user must pick a port before OK works.
std::unique_ptr<QWidget> MakeComPortDialog(CMainDialog& w) {
  auto dialog = std::make_unique<CComPortDialog>(w.Target(), &w);
  const CLineSettings line = w.LineSettings();
  dialog->m_port = line.port;
  dialog->m_baudRate = line.baudRate;
  dialog->m_parity = line.parity;
  dialog->m_dataBits = line.dataBits;
  dialog->m_stopBits = line.stopBits;
  dialog->Create();
  dialog->EnableOK(false);
  return dialog;
}

// OK reopens the line on the chosen port and leaves the dialog open.
bool Reconnect(CMainDialog& w, QWidget& d) {
  auto* dialog = DialogAs<CComPortDialog>(d);
  if (!dialog) return false;
  w.ReconnectTo(dialog->SelectedPort());
  return true;
}

std::unique_ptr<QWidget> MakeAboutDialog(CMainDialog& w) {
  return std::make_unique<CAboutDialog>(w.Target(), &w);
}

const CDialogDescriptor kShellRows[] = {
    {.command = kCmdSerialLink, .slot = S::kComPort, .make = MakeComPortDialog,
     .message = &AppMsg::CONFIG_COMM, .ok = EOkAction::kHandle, .send = Reconnect,
     .closedOnLinkLoss = true},
    {.command = kCmdAbout, .slot = S::kAbout, .make = MakeAboutDialog,
     .message = &AppMsg::ABOUT_BOX, .ok = EOkAction::kClose, .closedOnLinkLoss = true},
    // Opened by the link handling when the clock stops answering.
    {.slot = S::kCommProblem, .message = &AppMsg::COMM_PROBLEM, .ok = EOkAction::kClose},
    {.command = kCmdLoadFlash, .slot = S::kDownload, .make = CMainDialog::MakeDownloadDialog},
};

template <class P>
const CDialogDescriptor* Find(P&& matches) {
  const CDialogDescriptor* found = nullptr;
  CDialogTable::ForEach([&](const CDialogDescriptor& d) {
    if (!found && matches(d)) found = &d;
  });
  return found;
}
}  // namespace

std::span<const CDialogDescriptor> ShellDialogRows() { return kShellRows; }

std::span<const std::span<const CDialogDescriptor>> CDialogTable::Groups() {
  static const std::span<const CDialogDescriptor> groups[] = {
      ShellDialogRows(),   PasswordDialogRows(), SetupDialogRows(),
      GpsTimeDialogRows(), ServiceDialogRows(),
  };
  return groups;
}

const CDialogDescriptor* CDialogTable::ByCommand(unsigned command) {
  return command ? Find([command](const CDialogDescriptor& d) { return d.command == command; })
                 : nullptr;
}

const CDialogDescriptor* CDialogTable::ByMessage(unsigned message) {
  return Find([message](const CDialogDescriptor& d) { return d.message && *d.message == message; });
}

const CDialogDescriptor* CDialogTable::BySlot(EDialogSlot slot) {
  return Find([slot](const CDialogDescriptor& d) { return d.slot == slot; });
}
