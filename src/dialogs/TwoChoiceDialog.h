#pragma once
// A setting of two radios, each standing for one byte value (TOD link output, Disciplining). A
// value the clock sends that neither radio stands for checks none and goes back unchanged unless
// the user clicks a radio.

#include <cstdint>

#include "dialogs/SettingsDialog.h"

class CTwoChoiceDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  std::uint8_t Value() const { return m_value; }
  void Fill(std::uint8_t value);
  void ShowFields() override;

 protected:
  // Radio `radio0` stands for 0, `radio1` for 1.
  CTwoChoiceDialog(const CDialogTemplate& tpl, int radio0, int radio1, std::uint8_t initial,
                   CMessageTarget& owner, const unsigned& message, QWidget* parent);
  bool ReadFields() override;
  void OnCommand(int id) override;

 private:
  int m_radio0;
  int m_radio1;
  std::uint8_t m_value;
};
