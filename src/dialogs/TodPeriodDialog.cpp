#include "dialogs/TodPeriodDialog.h"

#include <string>

#include "res/ControlIdsSettings.h"
#include "res/Templates.h"

namespace {
constexpr long long kMaxPeriod = 100000;
}  // namespace

CTodPeriodDialog::CTodPeriodDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kTodPeriodTemplate, owner, AppMsg::CONFIG_PERIOD_EMI, 2, parent) {}

void CTodPeriodDialog::Fill(std::int32_t period) {
  m_period = period;
  ShowFields();
}

void CTodPeriodDialog::ShowFields() {
  SetControlText(kIdcTodPeriodSeconds, std::to_string(m_period));
}

bool CTodPeriodDialog::ReadFields() {
  return GetInt(kIdcTodPeriodSeconds, 0, kMaxPeriod, &m_period);
}
