#pragma once
// GPS -> Mode (template 127): how the GPS receiver works, 1 Automatic, 2 Manual, 3 Mobile. Filled
// from the GPS configuration answer; a mode no radio stands for checks none and goes back
// unchanged unless the user clicks one. Posts GPS_MODE.

#include <cstdint>

#include "dialogs/SettingsDialog.h"

class CGpsModeDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  explicit CGpsModeDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  std::uint8_t m_mode = 1;

  // The GPS configuration answer; only the mode is shown and sent.
  void Fill(std::uint8_t mode, std::uint8_t timeReference, std::int32_t latitude,
            std::int32_t longitude, std::int32_t altitude);
  void ShowFields() override;

 protected:
  bool ReadFields() override;
  void OnCommand(int id) override;
};
