// The main window's menu and tool bar: what each command does, the menu states at start-up, and
// the access rules that gray what needs the password.

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <span>

#include "app/AboutDialog.h"
#include "app/ComPortDialog.h"
#include "main/MainDialog.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/MenuState.h"
#include "res/MenuResource.h"
#include "res/StringTable.h"

namespace {
constexpr unsigned kIdCharactCode = 352;  // unlocks Clock characteristics
constexpr unsigned kIdKalmanCode = 353;   // unlocks Kalman Parameters
constexpr int kClockTypeVyf = 5;          // the only clock type with a network board

using CFactory = std::unique_ptr<QWidget> (*)(CMainDialog&);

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

std::unique_ptr<QWidget> MakeAboutDialog(CMainDialog& w) {
  return std::make_unique<CAboutDialog>(w.Target(), &w);
}

// A menu item that opens a modeless dialog: its slot, the reports that fill it (asked in this
// order) and whether its inputs stay locked until the clock has answered. A row without a
// factory belongs to a dialog that is not part of the program yet: its item does nothing.
struct COpenRow {
  unsigned command;
  EDialogSlot slot;
  std::array<std::uint8_t, 2> requests;
  std::size_t requestCount;
  bool lockInputs;
  CFactory make;
};

using S = EDialogSlot;
constexpr COpenRow kOpenRows[] = {
    {kCmdGpsMode, S::kGpsMode, {74}, 1, true, nullptr},
    {kCmdGpsPosition, S::kAntennaPosition, {74}, 1, true, nullptr},
    {kCmdGpsDateHour, S::kGpsDateHour, {68}, 1, true, nullptr},
    {kCmdAntennaDelay, S::kAntennaDelay, {72}, 1, true, nullptr},
    {kCmdTimeReference, S::kTimeReference, {74, 71}, 2, true, nullptr},
    {kCmdInternalDateHour, S::kInternalDateHour, {81}, 1, true, nullptr},
    {kCmdLeapSecond, S::kLeapSecond, {73}, 1, true, nullptr},
    {kCmdReboot, S::kClockReboot, {}, 0, false, nullptr},
    {kCmdClockCharacteristics, S::kClockCharacteristics, {70}, 1, true, nullptr},
    {kCmdKalman, S::kKalman, {89}, 1, true, nullptr},
    {kCmdFormat, S::kDateFormat, {77}, 1, false, nullptr},
    {kCmdSerialLink, S::kComPort, {}, 0, false, MakeComPortDialog},
    {kCmdLoadFlash, S::kDownload, {}, 0, false, CMainDialog::MakeDownloadDialog},
    {kCmdTodLinkOutput, S::kTodOutput, {65}, 1, true, nullptr},
    {kCmdTodEmissionPeriod, S::kTodPeriod, {66}, 1, true, nullptr},
    {kCmdDisciplining, S::kDisciplining, {79}, 1, true, nullptr},
    {kCmdAlarmLimits, S::kAlarmLimits, {78}, 1, true, nullptr},
    {kCmdNetwork, S::kNetwork, {87}, 1, true, nullptr},
    {kCmdPasswordEnter, S::kEnterPassword, {}, 0, false, nullptr},
    {kCmdPasswordModify, S::kModifyPassword, {}, 0, false, nullptr},
    {kCmdClockVersion, S::kVersion, {67}, 1, false, nullptr},
    {kCmdAbout, S::kAbout, {}, 0, false, MakeAboutDialog},
};
// Password -> Enter while no password is defined.
constexpr COpenRow kCreatePasswordRow{kCmdPasswordEnter, S::kCreatePassword, {}, 0, false, nullptr};

// Items that only make sense while the clock answers; grayed on link loss, enabled on link up.
constexpr unsigned kLinkItems[] = {kCmdGpsMode,        kCmdGpsPosition,       kCmdGpsDateHour,
                                   kCmdAntennaDelay,   kCmdTimeReference,     kCmdLeapSecond,
                                   kCmdTodEmissionPeriod, kCmdClockVersion};
}  // namespace

void CMainDialog::InitMenus() {
  CheckItem(kCmdShowDate, true);
  CheckItem(kCmdShowHour, true);
  EnableItem(kCmdReboot, false);
  EnableItem(kCmdFormat, false);
  EnableItem(kCmdLoadFlash, false);
  EnableItem(kCmdNetwork, m_profile.m_target == kClockTypeVyf);
  EnableItem(kCmdClockCharacteristics, false);
  EnableItem(kCmdKalman, false);
}

void CMainDialog::EnableItem(unsigned id, bool on) { m_menu->EnableItem(id, on); }
void CMainDialog::CheckItem(unsigned id, bool on) { m_menu->CheckItem(id, on); }
bool CMainDialog::IsMenuEnabled(unsigned id) const { return m_menu->IsEnabled(id); }
bool CMainDialog::IsMenuChecked(unsigned id) const { return m_menu->IsChecked(id); }

bool CMainDialog::IsToolButtonPressed(unsigned id) const {
  QAction* action = m_menu->Action(id);
  auto* button = action ? qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action)) : nullptr;
  return button && button->isChecked();
}

void CMainDialog::SetLinkItems(bool on) {
  for (unsigned id : kLinkItems) EnableItem(id, on);
}

void CMainDialog::OnCommand(unsigned id) {
  if (!IsMenuEnabled(id)) return;  // a grayed item sends nothing
  if (OpenFromMenu(id)) return;
  switch (id) {
    case kCmdClearAlarms: ClearAlarms(); break;
    case kCmdSaveArchive: SaveArchive(); break;
    case kCmdExit: close(); break;
    case kCmdShowDate: ToggleDisplayFlag(id, m_showDate); break;
    case kCmdShowHour: ToggleDisplayFlag(id, m_showHour); break;
    case kCmdGlobalStatusPage: TogglePage(EPage::kGlobalStatus); break;
    case kCmdGpsStatusPage: TogglePage(EPage::kGpsStatus); break;
    case kCmdAlarmPage: TogglePage(EPage::kAlarms); break;
    case kCmdPasswordClear: ClearAccess(); break;
    case kCmdHelpContents: CHelpViewer().Open(); break;
    default: break;
  }
}

bool CMainDialog::OpenFromMenu(unsigned id) {
  const COpenRow* row = nullptr;
  if (id == kCmdPasswordEnter && m_activePassword.empty()) {
    row = &kCreatePasswordRow;
  } else {
    for (const COpenRow& r : kOpenRows)
      if (r.command == id) row = &r;
  }
  if (!row) return false;
  if (row->make && !Dialog(row->slot))
    OpenModeless(row->slot, row->make(*this), std::span(row->requests.data(), row->requestCount),
                 row->lockInputs);
  return true;
}

void CMainDialog::ToggleDisplayFlag(unsigned id, std::atomic<bool>& flag) {
  const bool on = !IsMenuChecked(id);
  CheckItem(id, on);
  flag.store(on);
}

// With access, enable; without, gray. Reboot and Format also need the link.
void CMainDialog::ApplyAccessMenus() {
  for (unsigned id : {kCmdSaveArchive, kCmdClearAlarms, kCmdLoadFlash, kCmdPasswordModify,
                      kCmdPasswordClear})
    EnableItem(id, m_accessGranted);
  if (!m_linkDown) {
    EnableItem(kCmdFormat, m_accessGranted);
    EnableItem(kCmdReboot, m_accessGranted);
  }
  EnableItem(kCmdPasswordEnter, !m_accessGranted);
  CheckServiceCode(std::string(LoadString(kIdKalmanCode)), kIdKalmanCode, false);
  CheckServiceCode(std::string(LoadString(kIdCharactCode)), kIdCharactCode, false);
}

bool CMainDialog::CheckServiceCode(const std::string& text, unsigned codeId, bool update) {
  const std::string_view code = LoadString(codeId);
  const bool kalman = codeId == kIdKalmanCode;
  bool& flag = kalman ? m_kalmanCodeOk : m_charactCodeOk;
  // A code missing from the string table must not match an empty text.
  const bool matches = !code.empty() && text == code;
  if (update) flag = matches;
  const bool on = matches && m_accessGranted && flag;
  EnableItem(kalman ? kCmdKalman : kCmdClockCharacteristics, on);
  return on;
}

void CMainDialog::GrantAccess() {
  m_accessGranted = true;
  ApplyAccessMenus();
}

void CMainDialog::ClearAccess() {
  m_accessGranted = false;
  ApplyAccessMenus();
}
