/*
 * Lists the stored profile names and keeps m_selectedName on the chosen entry, for the caller to
 * read back once the dialog ends. New and Change run Edit Profile with this window hidden, then
 * refill the list from the registry and select the name that was saved. Delete asks first, removes
 * the stored profile and falls back to the first entry left. Each Fill sets m_hasProfiles, which
 * guards Change, Delete and reading the selection when the list is empty.
 */
#include "app/ManageProfileDialog.h"

#include <utility>

#include "app/EditProfileDialog.h"
#include "app/HiddenWhileChildRuns.h"
#include "app/ProfileList.h"
#include "platform/Prompts.h"
#include "res/ControlIdsProfile.h"
#include "res/StringTable.h"
#include "res/Templates.h"

CManageProfileDialog::CManageProfileDialog(std::string selectedName, QWidget* parent)
    : CTemplateDialog(kManageProfileTemplate, parent), m_selectedName(std::move(selectedName)) {}

void CManageProfileDialog::OnInitDialog() { Fill(); }

void CManageProfileDialog::Fill() {
  ResetContent(kIdcManageList);
  const std::vector<std::string> names = StoredProfileNames();
  for (const std::string& name : names) AddString(kIdcManageList, name);
  SelectEntry(kIdcManageList, m_selectedName);
  m_hasProfiles = !names.empty();
}

void CManageProfileDialog::OnSelChange(int id) {
  if (id != kIdcManageList) return;
  // With no profiles there is no entry to read a name from, so the selection is cleared instead.
  m_selectedName = m_hasProfiles ? ControlText(kIdcManageList) : std::string();
}

void CManageProfileDialog::OnCommand(int id) {
  switch (id) {
    case kIdcManageNew:
      Edit(true, {});
      break;
    case kIdcManageChange:
      // Without a selected profile there is nothing to change.
      if (m_hasProfiles && !m_selectedName.empty()) Edit(false, m_selectedName);
      break;
    case kIdcManageDelete:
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
    // SelectEntry below zero means the saved name is not listed, so the earlier selection stays in
    // m_selectedName.
    if (SelectEntry(kIdcManageList, edit.m_name) >= 0) m_selectedName = edit.m_name;
  }
}

void CManageProfileDialog::OnDelete() {
  if (!m_hasProfiles || m_selectedName.empty()) return;
  const std::string question =
      std::string(LoadString(kStrDeleteProfile)) + " " + m_selectedName + " ?";
  if (Prompts().MessageBox(question, {}, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  DeleteStoredProfile(m_selectedName);
  Fill();
  if (GetCount(kIdcManageList) > 0) {
    SetCurSel(kIdcManageList, 0);
    // After a delete the first remaining profile becomes the selection, so Change and Delete act
    // on a listed name.
    m_selectedName = GetItemText(kIdcManageList, 0);
  } else {
    m_selectedName.clear();
  }
}
