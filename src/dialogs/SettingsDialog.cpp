#include "dialogs/SettingsDialog.h"

#include <QPushButton>

namespace {
// Spin arrows go with their edits.
bool IsInput(const CControlTemplate& c) {
  return c.id != 1 && c.id != 2 && (TakesFocus(c.kind) || c.kind == EControlKind::kSpin);
}
}  // namespace

CSettingsDialog::CSettingsDialog(const CDialogTemplate& tpl, CMessageTarget& owner,
                                 const unsigned& message, WParam cancelParam, QWidget* parent)
    : CTemplateDialog(tpl, parent), m_owner(owner), m_message(message), m_cancelParam(cancelParam) {
  // Return means OK, and nothing while OK cannot be pressed: a focused Cancel must not take it.
  for (const CControlTemplate& c : tpl.controls)
    if (auto* button = qobject_cast<QPushButton*>(Control(c.id))) button->setAutoDefault(c.id == 1);
}

void CSettingsDialog::EnableInputs(bool on) {
  for (const CControlTemplate& c : Template().controls)
    if (IsInput(c)) EnableControl(c.id, on);
}

void CSettingsDialog::EnableForEdit() {
  EnableInputs(true);
  EnableControl(1, true);
  // The first input takes the focus; in a group of radios, the checked one.
  QWidget* first = nullptr;
  for (const CControlTemplate& c : Template().controls) {
    QWidget* w = Control(c.id);
    if (!IsInput(c) || c.kind == EControlKind::kSpin || !w || !w->isEnabled() || w->isHidden())
      continue;
    if (!first) first = w;
    if (c.kind != EControlKind::kRadio) break;
    if (IsChecked(c.id)) {
      first = w;
      break;
    }
  }
  if (first) first->setFocus();
}

void CSettingsDialog::OnInitDialog() { ShowFields(); }

void CSettingsDialog::OnOK() {
  if (!IsControlEnabled(1)) return;  // not filled yet, or its command is pending
  if (!ReadFields()) return;
  m_owner.Post(m_message, 1, 0);
}

void CSettingsDialog::OnCancel() {
  if (!IsControlEnabled(2)) return;  // the command is pending: it ends by itself
  m_owner.Post(m_message, m_cancelParam, 0);
}
