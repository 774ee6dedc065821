#pragma once
// GPS -> Antenna delay correction (template 123): the antenna cable's delay in nanoseconds,
// 0 to 1000000. Posts GPS_ANT_DELAY_COR.

#include "dialogs/NumberDialog.h"

class CAntennaDelayDialog : public CNumberDialog {
  Q_OBJECT
 public:
  explicit CAntennaDelayDialog(CMessageTarget& owner, QWidget* parent = nullptr);
};
