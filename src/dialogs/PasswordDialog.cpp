/*
 * Each password dialog kind is described by a CKind record from Describe, giving its template,
 * message, edit, prompt control and step prompts. The owner drives the steps with SetStep and
 * reads Entry after OK posts.
 */
#include "dialogs/PasswordDialog.h"

#include "res/ControlIdsSettings.h"
#include "res/StringTable.h"
#include "res/Templates.h"

// kEnter, and any unlisted value, gets no prompt control and no step prompts.
CPasswordDialog::CKind CPasswordDialog::Describe(EKind kind) {
  switch (kind) {
    case EKind::kCreate:
      return {kCreatePasswordTemplate, AppMsg::PASSWORD_ENTER, kIdcCreatePasswordEdit,
              kIdcCreatePasswordPrompt,
              {kStrEnterNewPassword, kStrNewPasswordAgain, 0}};
    case EKind::kModify:
      return {kModifyPasswordTemplate, AppMsg::PASSWORD_MODIFY, kIdcModifyPasswordEdit,
              kIdcModifyPasswordPrompt,
              {kStrOldPasswordAgain, kStrEnterNewPassword, kStrNewPasswordAgain}};
    case EKind::kEnter:
    default:
      return {kEnterPasswordTemplate, AppMsg::PASSWORD, kIdcEnterPasswordEdit, 0, {0, 0, 0}};
  }
}

CPasswordDialog::CPasswordDialog(EKind kind, CMessageTarget& owner, QWidget* parent)
    : CTemplateDialog(Describe(kind).tpl, parent),
      m_kind(kind),
      m_desc(Describe(kind)),
      m_owner(owner) {}

void CPasswordDialog::OnInitDialog() {
  LimitText(m_desc.edit, kMaxChars);
  SetControlText(m_desc.edit, m_entry);
  FocusControl(m_desc.edit);
}

void CPasswordDialog::SetStep(unsigned n) {
  // The prompt changes only for a step below 3 that has a string id, in a dialog with a prompt
  // control. The edit is cleared regardless.
  if (n < m_desc.prompts.size() && m_desc.prompts[n] != 0 && m_desc.prompt != 0)
    SetControlText(m_desc.prompt, LoadString(m_desc.prompts[n]));
  m_entry.clear();
  m_step = n;
  SetControlText(m_desc.edit, m_entry);
  FocusControl(m_desc.edit);
}

void CPasswordDialog::OnOK() {
  // The edit already takes no eleventh character; a text put there otherwise is refused too.
  std::string entry;
  // A refused text leaves m_entry as it was, posts nothing and keeps the dialog open.
  if (!GetText(m_desc.edit, kMaxChars, &entry)) return;
  m_entry = entry;
  m_owner.Post(m_desc.message, 1, 0);
}

// Cancel leaves m_entry as it was.
void CPasswordDialog::OnCancel() { m_owner.Post(m_desc.message, 2, 0); }
