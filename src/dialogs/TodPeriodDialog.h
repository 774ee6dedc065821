#pragma once
// Setup -> TOD emission period (template 103): seconds between two time-of-day messages on the
// TOD link, 0 to 100000. Posts CONFIG_PERIOD_EMI.

#include "dialogs/NumberDialog.h"

class CTodPeriodDialog : public CNumberDialog {
  Q_OBJECT
 public:
  explicit CTodPeriodDialog(CMessageTarget& owner, QWidget* parent = nullptr);
};
