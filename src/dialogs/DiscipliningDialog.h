#pragma once
// Setup -> Disciplining (template 125): 0 "Forced keeping" holds the oscillator, 1 "Autorised"
// lets GPS discipline it. Posts DISCIPLI.

#include "dialogs/TwoChoiceDialog.h"

class CDiscipliningDialog : public CTwoChoiceDialog {
  Q_OBJECT
 public:
  explicit CDiscipliningDialog(CMessageTarget& owner, QWidget* parent = nullptr);
};
