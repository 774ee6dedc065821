#include "dialogs/ClockCharacteristicsDialog.h"

#include <string>

#include "dialogs/RealField.h"
#include "res/Templates.h"

namespace {
constexpr int kIdWarmUp = 1164;
constexpr int kIdPulling = 1165;
constexpr int kIdAgeing = 1166;
constexpr int kIdExcursion = 1171;
constexpr int kIdServoTime = 1172;
constexpr int kIdFrequency1 = 1178;
constexpr int kIdFrequency2 = 1179;
constexpr int kIdReliability = 1181;
constexpr int kIdEthernet[] = {1381, 1382, 1383, 1384, 1389, 1391};
constexpr int kIdSeparators[] = {1385, 1386, 1387, 1388, 1390};
constexpr long long kMaxReliability = 100;
}  // namespace

CClockCharacteristicsDialog::CClockCharacteristicsDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kClockCharacteristicsTemplate, owner, AppMsg::CLOCK_CHARACT, 2, parent) {
  // The separators are decoration: Tab passes them by.
  for (int id : kIdSeparators)
    if (QWidget* w = Control(id)) w->setFocusPolicy(Qt::NoFocus);
}

void CClockCharacteristicsDialog::OnInitDialog() {
  for (int id : kIdSeparators) SetControlText(id, ":");
  CSettingsDialog::OnInitDialog();
}

void CClockCharacteristicsDialog::Fill(std::uint32_t warmUpSeconds, float pulling, float ageing,
                                       float excursion, std::uint32_t servoSeconds,
                                       float frequency1, float frequency2,
                                       std::uint8_t reliability,
                                       const std::array<std::uint8_t, 6>& ethernet) {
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
  SetControlText(kIdWarmUp, std::to_string(m_warmUp));
  SetControlText(kIdPulling, RealText(m_pulling));
  SetControlText(kIdAgeing, RealText(m_ageing));
  SetControlText(kIdExcursion, RealText(m_excursion));
  SetControlText(kIdServoTime, std::to_string(m_servoTime));
  SetControlText(kIdFrequency1, RealText(m_frequency1));
  SetControlText(kIdFrequency2, RealText(m_frequency2));
  SetControlText(kIdReliability, std::to_string(m_reliability));
  for (std::size_t i = 0; i < m_ethernet.size(); ++i)
    SetControlText(kIdEthernet[i], std::to_string(m_ethernet[i]));
}

bool CClockCharacteristicsDialog::ReadFields() {
  if (!GetInt(kIdWarmUp, 0, kMaxMinutes, &m_warmUp)) return false;
  if (!ReadReal(*this, kIdPulling, &m_pulling)) return false;
  if (!ReadReal(*this, kIdAgeing, &m_ageing)) return false;
  if (!ReadReal(*this, kIdExcursion, &m_excursion)) return false;
  if (!GetInt(kIdServoTime, 0, kMaxMinutes, &m_servoTime)) return false;
  if (!ReadReal(*this, kIdFrequency1, &m_frequency1)) return false;
  if (!ReadReal(*this, kIdFrequency2, &m_frequency2)) return false;
  if (!GetInt(kIdReliability, 0, kMaxReliability, &m_reliability)) return false;
  for (std::size_t i = 0; i < m_ethernet.size(); ++i)
    if (!GetInt(kIdEthernet[i], 0, 255, &m_ethernet[i])) return false;
  return true;
}

void CClockCharacteristicsDialog::EnableEthernet(bool on) {
  for (int id : kIdEthernet) EnableControl(id, on);
  for (int id : kIdSeparators) EnableControl(id, on);
}
