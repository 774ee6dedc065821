/*
 * Fills the list from the stored profiles, selects the first one, and keeps m_selectedName and
 * m_profileCount in step with the list for the caller to read after OK. Manage and Help each run a
 * child dialog. Manage also hides this window while it runs, then refills the list and selects the
 * name Manage ended on, if that name is still listed. OK ends the dialog only for a selected
 * profile whose stored log file opens; otherwise it shows a message and stays open for another
 * choice.
 */
#include "app/ProfileChoiceDialog.h"

#include "app/HelpDialog.h"
#include "app/HiddenWhileChildRuns.h"
#include "app/ManageProfileDialog.h"
#include "app/ProfileList.h"
#include "pages/ColorEdit.h"
#include "platform/ExclusiveFile.h"
#include "platform/Prompts.h"
#include "res/ControlIdsProfile.h"
#include "res/StringTable.h"
#include "res/Templates.h"

CProfileChoiceDialog::CProfileChoiceDialog(QWidget* parent)
    : CTemplateDialog(kProfileBoxTemplate, parent) {
  // When ReplaceControl gives no control, m_title stays null and the centring is skipped.
  m_title = static_cast<CColorEdit*>(
      ReplaceControl(kIdcProfileBoxTitle, new CColorEdit(0x000000, 0xFFFFFF, 20, "Arial")));
  if (m_title) m_title->SetCentred(true);
}

std::string CProfileChoiceDialog::ProfileHelpText() {
  return FormatString(kStrProfileHelpIntro, kAppName) +
         FormatString(kStrProfileHelpFields, kAppName) +
         std::string(LoadString(kStrProfileHelpNotes));
}

void CProfileChoiceDialog::OnInitDialog() {
  SetControlText(kIdcProfileBoxTitle, FormatString(kStrWelcome, kAppName));
  EnableControl(kIdcProfileBoxTitle, false);  // display only
  m_profileCount = FillList();
}

int CProfileChoiceDialog::FillList() {
  ResetContent(kIdcProfileBoxList);
  const std::vector<std::string> names = StoredProfileNames();
  for (const std::string& name : names) AddString(kIdcProfileBoxList, name);
  if (!names.empty()) {
    SetCurSel(kIdcProfileBoxList, 0);
    m_selectedName = GetItemText(kIdcProfileBoxList, 0);
  } else {
    m_selectedName.clear();
  }
  return static_cast<int>(names.size());
}

void CProfileChoiceDialog::OnSelChange(int id) {
  if (id != kIdcProfileBoxList) return;
  // An empty list holds no entry to read, so the selection is cleared instead.
  m_selectedName = m_profileCount != 0 ? ControlText(kIdcProfileBoxList) : std::string();
}

void CProfileChoiceDialog::OnCommand(int id) {
  if (id == kIdcProfileBoxManage)
    OnManage();
  else if (id == kIdcProfileBoxHelp)
    OnHelp();
}

void CProfileChoiceDialog::OnManage() {
  CHiddenWhileChildRuns hidden(*this);
  CManageProfileDialog manage(m_selectedName, this);
  manage.DoModal();
  // Profiles may have been added, changed or deleted in Manage, so the list and its count are
  // rebuilt from the registry.
  m_profileCount = FillList();
  // Keep the refill's selection when the name Manage ended on is no longer listed.
  for (int i = 0; i < GetCount(kIdcProfileBoxList); ++i) {
    if (GetItemText(kIdcProfileBoxList, i) == manage.m_selectedName) {
      SetCurSel(kIdcProfileBoxList, i);
      m_selectedName = manage.m_selectedName;
      break;
    }
  }
}

void CProfileChoiceDialog::OnHelp() {
  CHelpDialog help(std::string(LoadString(kStrProfileHelpTitle)), ProfileHelpText(), this);
  help.DoModal();
}

void CProfileChoiceDialog::OnOK() {
  if (m_selectedName.empty()) {
    MessageBoxOf(kStrUnavailableProfile);
    return;
  }
  // This open is only a test. A profile whose log file cannot be opened this way is never started.
  if (!LogFileOpens(m_selectedName)) {
    MessageBoxOf(kStrCannotOpenLogFile);
    return;
  }
  EndDialog(IDOK);
}

bool CProfileChoiceDialog::LogFileOpens(const std::string& profileName) {
  const std::string path = StoredLogFile(profileName);
  // A profile with no stored log file path counts as not openable, so it cannot be started.
  if (path.empty()) return false;
  CExclusiveFile file;
  return file.Open(path, CExclusiveFile::kRead | CExclusiveFile::kWrite | CExclusiveFile::kCreate);
}
