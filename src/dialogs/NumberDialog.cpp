/*
 * Shows one integer in a single edit and reads it back, accepting only 0 to the maximum the
 * subclass passes in.
 */
#include "dialogs/NumberDialog.h"

#include <string>

CNumberDialog::CNumberDialog(const CDialogTemplate& tpl, int edit, std::int32_t maximum,
                             CMessageTarget& owner, const unsigned& message, QWidget* parent)
    : CSettingsDialog(tpl, owner, message, 2, parent), m_edit(edit), m_maximum(maximum) {}

void CNumberDialog::Fill(std::int32_t value) {
  m_value = value;
  ShowFields();
}

void CNumberDialog::ShowFields() { SetControlText(m_edit, std::to_string(m_value)); }

// Returns false on an entry outside 0 to m_maximum, so OK sends nothing.
bool CNumberDialog::ReadFields() { return GetInt(m_edit, 0, m_maximum, &m_value); }
