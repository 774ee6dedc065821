/*
 * Shows and reads the alarm limits. Fill stores the clock's values and shows them; on OK,
 * ReadFields checks both numbers and takes the squelch box. The extra byte is only stored, never
 * shown or read.
 */
#include "dialogs/AlarmLimitsDialog.h"

#include <string>

#include "res/ControlIdsSettings.h"
#include "res/Templates.h"

namespace {
// Largest phase limit OK accepts, in microseconds.
constexpr long long kMaxPhaseLimit = 1000000;
// Largest frequency limit OK accepts, in units of 10^-9.
constexpr long long kMaxFrequencyLimit = 1000;
}  // namespace

CAlarmLimitsDialog::CAlarmLimitsDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kAlarmLimitsTemplate, owner, AppMsg::LIMITS_ALARM, 2, parent) {}

void CAlarmLimitsDialog::Fill(std::int32_t phaseLimit, std::int32_t frequencyLimit, int squelch,
                              std::uint8_t extraByte) {
  m_phaseLimit = phaseLimit;
  m_frequencyLimit = frequencyLimit;
  m_squelch = squelch;
  m_extraByte = extraByte;
  ShowFields();
}

void CAlarmLimitsDialog::ShowFields() {
  SetControlText(kIdcAlarmLimitsPhase, std::to_string(m_phaseLimit));
  SetControlText(kIdcAlarmLimitsFrequency, std::to_string(m_frequencyLimit));
  CheckControl(kIdcAlarmLimitsSquelch, m_squelch != 0);
}

bool CAlarmLimitsDialog::ReadFields() {
  // A refused field returns false at once; the squelch box is then not read.
  if (!GetInt(kIdcAlarmLimitsPhase, 0, kMaxPhaseLimit, &m_phaseLimit)) return false;
  if (!GetInt(kIdcAlarmLimitsFrequency, 0, kMaxFrequencyLimit, &m_frequencyLimit)) return false;
  m_squelch = IsChecked(kIdcAlarmLimitsSquelch) ? 1 : 0;
  return true;
}
