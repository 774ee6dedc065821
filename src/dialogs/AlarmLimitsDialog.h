#pragma once
// Setup -> Alarm limits (template 108): the phase limit in microseconds, the frequency limit in
// units of 10^-9, and whether the frequency outputs are squelched upon a fault. The byte that
// follows in the clock's answer is carried back as received. Posts LIMITS_ALARM.

#include <cstdint>

#include "dialogs/SettingsDialog.h"

class CAlarmLimitsDialog : public CSettingsDialog {
  Q_OBJECT
 public:
  explicit CAlarmLimitsDialog(CMessageTarget& owner, QWidget* parent = nullptr);

  std::int32_t m_phaseLimit = 0;
  std::int32_t m_frequencyLimit = 0;
  int m_squelch = 0;  // 1 when the box is checked
  std::uint8_t m_extraByte = 0;

  // `squelch` as the box shows it (the clock's byte is 0 when squelching).
  void Fill(std::int32_t phaseLimit, std::int32_t frequencyLimit, int squelch,
            std::uint8_t extraByte);
  void ShowFields() override;
  // The squelch byte the clock expects: 0 when the box is checked, 1 otherwise.
  std::uint8_t SquelchByte() const { return m_squelch ? 0 : 1; }

 protected:
  bool ReadFields() override;
};
