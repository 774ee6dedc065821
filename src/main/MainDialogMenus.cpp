// The main window's menu and tool bar: what each command does, the menu states at start-up, and
// the access rules that gray what needs the password.

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include "app/Profile.h"
#include "main/DialogDescriptor.h"
#include "main/MainDialog.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/MenuState.h"
#include "res/MenuResource.h"
#include "res/StringTable.h"

namespace {
// Items that only make sense while the clock answers; grayed on link loss, enabled on link up.
constexpr unsigned kLinkItems[] = {kCmdGpsMode,        kCmdGpsPosition,       kCmdGpsDateHour,
                                   kCmdAntennaDelay,   kCmdTimeReference,     kCmdLeapSecond,
                                   kCmdTodEmissionPeriod, kCmdClockVersion};
}  // namespace

// Start-up menu state: date and hour are checked to match the atomic flags' initial true, Reboot,
// Format and Load Flash stay grayed until OnLinkRestored enables them, and Network depends on
// whether the profile's target has a network board.
void CMainDialog::InitMenus() {
  CheckItem(kCmdShowDate, true);
  CheckItem(kCmdShowHour, true);
  EnableItem(kCmdReboot, false);
  EnableItem(kCmdFormat, false);
  EnableItem(kCmdLoadFlash, false);
  EnableItem(kCmdNetwork, HasNetworkBoard(m_profile.m_target));
  EnableItem(kCmdClockCharacteristics, false);
  EnableItem(kCmdKalman, false);
}

void CMainDialog::EnableItem(unsigned id, bool on) { m_menu->EnableItem(id, on); }
void CMainDialog::CheckItem(unsigned id, bool on) { m_menu->CheckItem(id, on); }
bool CMainDialog::IsMenuEnabled(unsigned id) const { return m_menu->IsEnabled(id); }
bool CMainDialog::IsMenuChecked(unsigned id) const { return m_menu->IsChecked(id); }

// Looks up the command's action, then the tool-bar widget built for it; false when there is no
// action or no tool button.
bool CMainDialog::IsToolButtonPressed(unsigned id) const {
  QAction* action = m_menu->Action(id);
  auto* button = action ? qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action)) : nullptr;
  return button && button->isChecked();
}

void CMainDialog::SetLinkItems(bool on) {
  for (unsigned id : kLinkItems) EnableItem(id, on);
}

void CMainDialog::OnCommand(unsigned id) {
  // The enabled check applies to every command source, so a command sent while its item is grayed
  // (by link loss or missing access) does nothing.
  if (!IsMenuEnabled(id)) return;  // a grayed item sends nothing
  if (OpenFromMenu(id)) return;
  switch (id) {
    case kCmdClearAlarms: ClearAlarms(); break;
    case kCmdSaveArchive: SaveArchive(); break;
    case kCmdPrintArchive: PrintArchive(); break;
    case kCmdExit: close(); break;
    case kCmdShowDate: ToggleDisplayFlag(id, m_showDate); break;
    case kCmdShowHour: ToggleDisplayFlag(id, m_showHour); break;
    case kCmdGlobalStatusPage: TogglePage(EPage::kGlobalStatus); break;
    case kCmdGpsStatusPage: TogglePage(EPage::kGpsStatus); break;
    case kCmdAlarmPage: TogglePage(EPage::kAlarms); break;
    case kCmdPasswordClear: m_access.Clear(); break;
    case kCmdHelpContents: CHelpViewer().Open(); break;
    default: break;
  }
}

bool CMainDialog::OpenFromMenu(unsigned id) {
  // Without a password, Password -> Enter opens the create-password dialog instead.
  const CDialogDescriptor* row =
      id == kCmdPasswordEnter && m_access.NoPassword()
          ? CDialogTable::BySlot(EDialogSlot::kCreatePassword)  // no password yet: create one
          : CDialogTable::ByCommand(id);
  if (!row) return false;
  // Still returns true when the dialog is already open, so a second click neither reopens it nor
  // falls through to the switch.
  if (row->make && !Dialog(row->slot)) {
    // The request list ends at its first zero or at the array end: {a, b, 0, 0} sends two
    // requests.
    std::size_t count = 0;
    while (count < row->requests.size() && row->requests[count] != 0) ++count;
    OpenModeless(row->slot, row->make(*this), std::span(row->requests.data(), count),
                 row->lockInputs);
  }
  return true;
}

void CMainDialog::ToggleDisplayFlag(unsigned id, std::atomic<bool>& flag) {
  // The new state is the opposite of the current check mark; the atomic is stored last because the
  // engine's threads read it through ShowDate() and ShowHour().
  const bool on = !IsMenuChecked(id);
  CheckItem(id, on);
  flag.store(on);
}

void CMainDialog::GrantAccess() {
  // The flag is set before the menus are applied, so items that need access are enabled in the
  // same step.
  m_access.SetAccessGranted(true);
  m_access.ApplyAccessMenus();
}
