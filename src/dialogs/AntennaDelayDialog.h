#pragma once
// GPS -> Antenna delay correction (template 123): the antenna cable's delay in nanoseconds,
// 0 to 1000000. Posts GPS_ANT_DELAY_COR.

#include <cstdint>

#include "dialogs/SettingsDialog.h"

class CAntennaDelayDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  explicit CAntennaDelayDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  std::int32_t m_delay = 0;

  void Fill(std::int32_t delay);
  void ShowFields() override;

 protected:
  bool ReadFields() override;
};
