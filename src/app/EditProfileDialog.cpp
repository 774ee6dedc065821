/*
 * Edits one named profile in a dialog built from a template, or makes a new one when `isNew` is
 * set. OnInitDialog loads the saved profile (new ones keep the profile's defaults), copies its
 * fields into members and fills the port list, which keeps every free port held from FillPorts
 * until ClosePorts runs on OK, Cancel or destruction. The port settings button opens a modeless
 * CComPortDialog whose owner is this dialog's message target, so its CONFIG_COMM answer comes back
 * through OnMessage. OnOK reads the fields back, checks them, applies the target's line defaults
 * and saves the profile.
 */
#include "app/EditProfileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

#include <utility>

#include "app/ComPortDialog.h"
#include "app/ProfileList.h"
#include "platform/Prompts.h"
#include "res/ControlIdsProfile.h"
#include "res/StringTable.h"
#include "res/Templates.h"

namespace {
constexpr int kMaxClockName = 255;  // what a profile reads back

// The chooser starts beside the current log file, or in the program's data folder (made when
// missing) rather than wherever the program was started from.
std::string LogFileFolder(const std::string& logFile) {
  // Only an absolute path whose folder still exists is used; a bare file name, a relative path or
  // a vanished folder falls back to the data folder.
  if (!logFile.empty()) {
    const QFileInfo file(QString::fromLocal8Bit(logFile.c_str()));
    if (file.isAbsolute() && file.dir().exists()) return file.absolutePath().toLocal8Bit().toStdString();
  }
  const QString data =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/calvoran";
  QDir().mkpath(data);
  return data.toLocal8Bit().toStdString();
}
}  // namespace

CEditProfileDialog::CEditProfileDialog(int isNew, std::string name, QWidget* parent)
    : CTemplateDialog(kEditProfileTemplate, parent), m_isNew(isNew), m_name(std::move(name)) {
  // Anything posted to m_target runs OnMessage on this dialog, so the port dialog, which is given
  // this target as its owner, answers here.
  m_target = std::make_unique<CQtMessageTarget>([this](CAppMessage& msg) { OnMessage(msg); });
}

// The target is closed first, so nothing posted by the port dialog while it is being deleted can
// reach this half-destroyed object. The held ports are released last.
CEditProfileDialog::~CEditProfileDialog() {
  m_target->Close();  // nothing reaches this dialog once it is going
  CloseComPortDialog();
  m_profile.ClosePorts();
}

void CEditProfileDialog::OnInitDialog() {
  setWindowTitle(QString::fromStdString(
      FormatString(m_isNew ? kStrNewProfileTitle : kStrChangeProfileTitle, kAppName)));
  if (!m_isNew) m_profile.Load(m_name);

  m_port = m_profile.GetComPort();
  m_baudRate = m_profile.GetBaudRate();
  m_parity = m_profile.GetParity();
  m_dataBits = m_profile.m_dataBits;
  m_stopBits = m_profile.GetStopBits();
  m_targetText = m_profile.TargetName();
  m_logFile = m_profile.GetLogFile();
  m_clockName = m_profile.GetClockName();
  LimitText(kIdcEditProfileName, kMaxProfileName);
  LimitText(kIdcEditProfileClockName, kMaxClockName);
  SetControlText(kIdcEditProfileName, m_name);

  FillPorts();

  // A new profile starts on the first listed port and the first target. An existing one shows its
  // saved port and target, or the first entry when the saved one is no longer listed.
  if (m_isNew) {
    if (GetCount(kIdcEditProfilePort) > 0) {
      SetCurSel(kIdcEditProfilePort, 0);
      m_port = GetItemText(kIdcEditProfilePort, 0);
    }
    SetCurSel(kIdcEditProfileTarget, 0);
    m_targetText = GetItemText(kIdcEditProfileTarget, 0);
  } else {
    if (SelectEntry(kIdcEditProfilePort, m_port) < 0) SetCurSel(kIdcEditProfilePort, 0);
    if (SelectEntry(kIdcEditProfileTarget, m_targetText) < 0) SetCurSel(kIdcEditProfileTarget, 0);
  }

  ShowLogFile();
  SetControlText(kIdcEditProfileClockName, m_clockName);
}

void CEditProfileDialog::ShowLogFile() {
  SetControlText(kIdcEditProfileLogFile, m_logFile);
  // A long path shows its beginning, as a read-only field is read from the left.
  if (auto* field = ControlAs<QLineEdit>(kIdcEditProfileLogFile)) field->setCursorPosition(0);
}

void CEditProfileDialog::FillPorts() {
  m_profile.EnumeratePorts();  // holds every free port until ClosePorts
  // The list is emptied first, so a second call does not add the ports twice.
  ResetContent(kIdcEditProfilePort);
  // Slot order, not sorted: the port list is not a sorted combo.
  for (int slot = 0; slot < CProfile::kPortSlots; ++slot)
    if (m_profile.IsPortAvailable(slot)) AddString(kIdcEditProfilePort, m_profile.PortName(slot));
  // With no port listed, both the list and the settings button are disabled, so the port dialog
  // cannot be opened from here.
  const bool any = GetCount(kIdcEditProfilePort) > 0;
  EnableControl(kIdcEditProfilePort, any);
  EnableControl(kIdcEditProfilePortSettings, any);
  if (!any) MessageBoxOf(kStrNoSerialPorts);
}

void CEditProfileDialog::OnCommand(int id) {
  if (id == kIdcEditProfileChooseLogFile)
    ChooseLogFile();
  else if (id == kIdcEditProfilePortSettings)
    OpenComPortDialog();
}

void CEditProfileDialog::ChooseLogFile() {
  CFileDialogRequest request;
  request.initialName = "*.his";
  request.folder = LogFileFolder(ControlText(kIdcEditProfileLogFile));
  request.filter = "*.his";
  request.defaultExt = "his";
  request.mustExist = false;  // a log file that does not exist yet is created at start
  // A cancelled chooser returns nothing, and the current log file is kept.
  if (auto path = Prompts().OpenFileName(request)) {
    m_logFile = *path;
    ShowLogFile();
  }
}

// The chosen target alone decides: the target named by kStrTargetVyeKota gets 19200 bit/s and no
// parity (0), and any other gets 9600 bit/s and odd parity (1). Both get 8 data bits and one stop
// bit (0). Each value goes to the members and to the profile.
void CEditProfileDialog::ApplyTargetDefaults() {
  const bool fast = m_targetText == LoadString(kStrTargetVyeKota);
  m_baudRate = fast ? 19200 : 9600;
  m_dataBits = 8;
  m_parity = fast ? 0 : 1;
  m_stopBits = 0;
  m_profile.SetBaudRate(m_baudRate);
  m_profile.m_dataBits = m_dataBits;
  m_profile.SetParity(m_parity);
  m_profile.SetStopBits(m_stopBits);
}

void CEditProfileDialog::OpenComPortDialog() {
  // Only one port dialog exists at a time, so a second press while it is open does nothing.
  if (m_comDialog) return;
  m_comDialog = new CComPortDialog(*m_target, this);
  // The current list selections are read first, so the port dialog opens with the port and target
  // the user has just picked.
  if (GetCount(kIdcEditProfilePort) > 0) m_port = ControlText(kIdcEditProfilePort);
  m_targetText = ControlText(kIdcEditProfileTarget);
  ApplyTargetDefaults();
  m_comDialog->m_port = m_port;
  m_comDialog->m_baudRate = m_baudRate;
  m_comDialog->m_parity = m_parity;
  m_comDialog->m_dataBits = m_dataBits;
  m_comDialog->m_stopBits = m_stopBits;
  m_comDialog->ShowModeless();
}

void CEditProfileDialog::OnMessage(CAppMessage& msg) {
  // Other messages are ignored, as is a late CONFIG_COMM after the port dialog has closed. wParam
  // 1 (OK) takes the dialog's parameters, and 2 (Cancel) keeps the earlier ones.
  if (msg.id != AppMsg::CONFIG_COMM || !m_comDialog) return;
  if (msg.wParam == 1) {
    m_baudRate = m_comDialog->m_baudRate;
    m_parity = m_comDialog->m_parity;
    m_dataBits = m_comDialog->m_dataBits;
    m_stopBits = m_comDialog->m_stopBits;
  }
  CloseComPortDialog();
  setEnabled(true);
}

void CEditProfileDialog::CloseComPortDialog() {
  // Deleting a null pointer does nothing, so this can run when no port dialog is open.
  delete m_comDialog;
  m_comDialog = nullptr;
}

void CEditProfileDialog::OnOK() {
  if (GetCount(kIdcEditProfilePort) > 0) m_port = ControlText(kIdcEditProfilePort);
  m_targetText = ControlText(kIdcEditProfileTarget);
  m_name = ControlText(kIdcEditProfileName);
  m_logFile = ControlText(kIdcEditProfileLogFile);
  m_clockName = ControlText(kIdcEditProfileClockName);

  // An empty name or log file is refused first, and then a name IsValidProfileName rejects. Each
  // refusal leaves the dialog open with nothing saved.
  if (m_name.empty() || m_logFile.empty()) {
    MessageBoxOf(kStrFillAllFields);
    return;
  }
  if (!IsValidProfileName(m_name)) {
    MessageBoxOf(kStrNameHasBackslash);
    FocusControl(kIdcEditProfileName);
    return;
  }

  ApplyTargetDefaults();
  m_profile.SetComPortName(m_port);
  m_profile.SetTargetByName(m_targetText);
  m_profile.SetLogFile(m_logFile);
  // Only a new profile gets an empty password, so changing an existing profile keeps its password.
  if (m_isNew) m_profile.SetPassword("");
  m_profile.SetProfileName(m_name);
  m_profile.SetClockName(m_clockName);
  m_profile.Save();
  m_profile.ClosePorts();
  CloseComPortDialog();
  EndDialog(IDOK);
}

void CEditProfileDialog::OnCancel() {
  m_profile.ClosePorts();
  CloseComPortDialog();
  EndDialog(IDCANCEL);
}
