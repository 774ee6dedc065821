/*
 * Shows and reads the clock's characteristics. Fill turns the clock's seconds into whole minutes
 * and stores the rest as given, then shows them; ReadFields checks each edit back into the
 * members, and WarmUpSeconds and ServoSeconds turn the minutes back into seconds. The six address
 * bytes each have an edit, with five ":" labels between them that EnableEthernet greys together
 * with the edits.
 */
#include "dialogs/ClockCharacteristicsDialog.h"

#include <string>

#include "dialogs/RealField.h"
#include "res/ControlIdsService.h"
#include "res/Templates.h"

namespace {
// One edit per byte of the address, indexed like m_ethernet.
constexpr int kIdEthernet[] = {kIdcCharactEthernet1, kIdcCharactEthernet2, kIdcCharactEthernet3,
                               kIdcCharactEthernet4, kIdcCharactEthernet5, kIdcCharactEthernet6};
constexpr int kIdSeparators[] = {kIdcCharactEthernetDot1, kIdcCharactEthernetDot2,
                                 kIdcCharactEthernetDot3, kIdcCharactEthernetDot4,
                                 kIdcCharactEthernetDot5};
// Reliability is a percentage, 0 to 100.
constexpr long long kMaxReliability = 100;
}  // namespace

CClockCharacteristicsDialog::CClockCharacteristicsDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kClockCharacteristicsTemplate, owner, AppMsg::CLOCK_CHARACT, 2, parent) {
  // The separators are decoration: Tab passes them by.
  for (int id : kIdSeparators)
    if (QWidget* w = Control(id)) w->setFocusPolicy(Qt::NoFocus);
}

void CClockCharacteristicsDialog::OnInitDialog() {
  // The ":" text is set before the base initialisation runs.
  for (int id : kIdSeparators) SetControlText(id, ":");
  CSettingsDialog::OnInitDialog();
}

void CClockCharacteristicsDialog::Fill(std::uint32_t warmUpSeconds, float pulling, float ageing,
                                       float excursion, std::uint32_t servoSeconds,
                                       float frequency1, float frequency2,
                                       std::uint8_t reliability,
                                       const std::array<std::uint8_t, 6>& ethernet) {
  // Integer division drops the remaining seconds: 150 s shows as 2 minutes and goes back as 120 s.
  m_warmUp = warmUpSeconds / 60;
  m_pulling = pulling;
  m_ageing = ageing;
  m_excursion = excursion;
  m_servoTime = servoSeconds / 60;
  m_frequency1 = frequency1;
  m_frequency2 = frequency2;
  m_reliability = reliability;
  m_ethernet = ethernet;
  ShowFields();
}

void CClockCharacteristicsDialog::ShowFields() {
  SetControlText(kIdcCharactWarmUp, std::to_string(m_warmUp));
  SetControlText(kIdcCharactPulling, RealText(m_pulling));
  SetControlText(kIdcCharactAgeing, RealText(m_ageing));
  SetControlText(kIdcCharactExcursion, RealText(m_excursion));
  SetControlText(kIdcCharactServoTime, std::to_string(m_servoTime));
  SetControlText(kIdcCharactFrequency1, RealText(m_frequency1));
  SetControlText(kIdcCharactFrequency2, RealText(m_frequency2));
  SetControlText(kIdcCharactReliability, std::to_string(m_reliability));
  for (std::size_t i = 0; i < m_ethernet.size(); ++i)
    SetControlText(kIdEthernet[i], std::to_string(m_ethernet[i]));
}

bool CClockCharacteristicsDialog::ReadFields() {
  // kMaxMinutes keeps the seconds within a signed 32-bit integer: 35791394 × 60 = 2147483640.
  if (!GetInt(kIdcCharactWarmUp, 0, kMaxMinutes, &m_warmUp)) return false;
  if (!ReadReal(*this, kIdcCharactPulling, &m_pulling)) return false;
  if (!ReadReal(*this, kIdcCharactAgeing, &m_ageing)) return false;
  if (!ReadReal(*this, kIdcCharactExcursion, &m_excursion)) return false;
  if (!GetInt(kIdcCharactServoTime, 0, kMaxMinutes, &m_servoTime)) return false;
  if (!ReadReal(*this, kIdcCharactFrequency1, &m_frequency1)) return false;
  if (!ReadReal(*this, kIdcCharactFrequency2, &m_frequency2)) return false;
  // The first refused field returns false; the fields read before it are already stored in the
  // members.
  if (!GetInt(kIdcCharactReliability, 0, kMaxReliability, &m_reliability)) return false;
  for (std::size_t i = 0; i < m_ethernet.size(); ++i)
    if (!GetInt(kIdEthernet[i], 0, 255, &m_ethernet[i])) return false;
  return true;
}

void CClockCharacteristicsDialog::EnableEthernet(bool on) {
  for (int id : kIdEthernet) EnableControl(id, on);
  for (int id : kIdSeparators) EnableControl(id, on);
}
