/*
 * Keeps one byte in m_value. Fill sets it from the clock, radio clicks set it to 0 or 1, and the
 * owner reads it back with Value after OK.
 */
#include "dialogs/TwoChoiceDialog.h"

CTwoChoiceDialog::CTwoChoiceDialog(const CDialogTemplate& tpl, int radio0, int radio1,
                                   std::uint8_t initial, CMessageTarget& owner,
                                   const unsigned& message, QWidget* parent)
    : CSettingsDialog(tpl, owner, message, 2, parent),
      m_radio0(radio0),
      m_radio1(radio1),
      m_value(initial) {}

void CTwoChoiceDialog::Fill(std::uint8_t value) {
  m_value = value;
  ShowFields();
}

void CTwoChoiceDialog::ShowFields() {
  // A value other than 0 or 1 unchecks both radios.
  CheckControl(m_radio0, m_value == 0);
  CheckControl(m_radio1, m_value == 1);
}

// The value follows the clicks, so there is nothing left to read.
bool CTwoChoiceDialog::ReadFields() { return true; }

void CTwoChoiceDialog::OnCommand(int id) {
  if (id == m_radio0) m_value = 0;
  if (id == m_radio1) m_value = 1;
}
