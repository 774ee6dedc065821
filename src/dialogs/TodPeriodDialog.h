#pragma once
// Setup -> TOD emission period (template 103): seconds between two time-of-day messages on the
// TOD link, 0 to 100000. Posts CONFIG_PERIOD_EMI.

#include <cstdint>

#include "dialogs/SettingsDialog.h"

class CTodPeriodDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  explicit CTodPeriodDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  std::int32_t m_period = 0;

  void Fill(std::int32_t period);
  void ShowFields() override;

 protected:
  bool ReadFields() override;
};
