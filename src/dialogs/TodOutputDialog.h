#pragma once
// Setup -> TOD link output (template 124): what the clock sends on its time-of-day link,
// 0 "TOD Message" or 1 "Diagnostic". Posts SOR_TOD.

#include "dialogs/TwoChoiceDialog.h"

class CTodOutputDialog : public CTwoChoiceDialog {
  Q_OBJECT
 public:
  explicit CTodOutputDialog(CMessageTarget& owner, QWidget* parent = nullptr);
};
