#pragma once
// A setting of one whole number from 0 to a maximum (TOD emission period, antenna delay). OK
// refuses anything else with the field's message and sends nothing.

#include <cstdint>

#include "dialogs/SettingsDialog.h"

class CNumberDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  std::int32_t Value() const { return m_value; }
  void Fill(std::int32_t value);
  void ShowFields() override;

 protected:
  CNumberDialog(const CDialogTemplate& tpl, int edit, std::int32_t maximum, CMessageTarget& owner,
                const unsigned& message, QWidget* parent);
  bool ReadFields() override;

 private:
  int m_edit;
  std::int32_t m_maximum;
  std::int32_t m_value = 0;
};
