#include "dialogs/AntennaDelayDialog.h"

#include <string>

#include "res/ControlIdsGpsTime.h"
#include "res/Templates.h"

namespace {
constexpr long long kMaxDelay = 1000000;
}  // namespace

CAntennaDelayDialog::CAntennaDelayDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kAntennaDelayTemplate, owner, AppMsg::GPS_ANT_DELAY_COR, 2, parent) {}

void CAntennaDelayDialog::Fill(std::int32_t delay) {
  m_delay = delay;
  ShowFields();
}

void CAntennaDelayDialog::ShowFields() {
  SetControlText(kIdcAntennaDelay, std::to_string(m_delay));
}

bool CAntennaDelayDialog::ReadFields() { return GetInt(kIdcAntennaDelay, 0, kMaxDelay, &m_delay); }
