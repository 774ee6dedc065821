#pragma once
// Display -> Format (template 109): the form of the time the clock sends, one of five radios
// numbered 0 to 4 (D/M/Y, M/D/Y, day of year/year, MJD, MJD day number with the hour). Posts
// TIME_FORMAT; the main window sends one command per checked radio.

#include <cstdint>
#include <vector>

#include "dialogs/SettingsDialog.h"

class CDateFormatDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  explicit CDateFormatDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  // Checks the radio of that number; none for another value.
  void Fill(std::uint8_t format);
  void ShowFields() override {}
  // The numbers of the checked radios, in radio order.
  std::vector<std::uint8_t> CheckedFormats() const;

 protected:
  bool ReadFields() override { return true; }
};
