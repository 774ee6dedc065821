#include "app/ManageProfileDialog.h"

#include <utility>

#include "app/EditProfileDialog.h"
#include "app/HiddenWhileChildRuns.h"
#include "app/ProfileList.h"
#include "platform/Prompts.h"
#include "res/StringTable.h"
#include "res/Templates.h"

namespace {
constexpr int kIdProfiles = 1246;
constexpr int kIdNew = 1243;
constexpr int kIdChange = 1244;
constexpr int kIdDelete = 1245;
}  // namespace

CManageProfileDialog::CManageProfileDialog(std::string selectedName, QWidget* parent)
    : CTemplateDialog(kManageProfileTemplate, parent), m_selectedName(std::move(selectedName)) {}

void CManageProfileDialog::OnInitDialog() { Fill(); }

void CManageProfileDialog::Fill() {
  ResetContent(kIdProfiles);
  const std::vector<std::string> names = StoredProfileNames();
  for (const std::string& name : names) AddString(kIdProfiles, name);
  SelectEntry(kIdProfiles, m_selectedName);
  m_hasProfiles = !names.empty();
}

void CManageProfileDialog::OnSelChange(int id) {
  if (id != kIdProfiles) return;
  m_selectedName = m_hasProfiles ? ControlText(kIdProfiles) : std::string();
}

void CManageProfileDialog::OnCommand(int id) {
  switch (id) {
    case kIdNew:
      Edit(true, {});
      break;
    case kIdChange:
      // Without a selected profile there is nothing to change.
      if (m_hasProfiles && !m_selectedName.empty()) Edit(false, m_selectedName);
      break;
    case kIdDelete:
      OnDelete();
      break;
    default:
      break;
  }
}

void CManageProfileDialog::Edit(bool isNew, const std::string& name) {
  CHiddenWhileChildRuns hidden(*this);
  CEditProfileDialog edit(isNew ? 1 : 0, name, this);
  if (edit.DoModal() == IDOK) {
    Fill();
    if (SelectEntry(kIdProfiles, edit.m_name) >= 0) m_selectedName = edit.m_name;
  }
}

void CManageProfileDialog::OnDelete() {
  if (!m_hasProfiles || m_selectedName.empty()) return;
  const std::string question =
      std::string(LoadString(kStrDeleteProfile)) + " " + m_selectedName + " ?";
  if (Prompts().MessageBox(question, {}, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  DeleteStoredProfile(m_selectedName);
  Fill();
  if (GetCount(kIdProfiles) > 0) {
    SetCurSel(kIdProfiles, 0);
    m_selectedName = GetItemText(kIdProfiles, 0);
  } else {
    m_selectedName.clear();
  }
}
