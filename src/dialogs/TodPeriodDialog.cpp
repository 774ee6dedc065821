#include "dialogs/TodPeriodDialog.h"

#include <string>

#include "res/Templates.h"

namespace {
constexpr int kIdPeriod = 1000;
constexpr long long kMaxPeriod = 100000;
}  // namespace

CTodPeriodDialog::CTodPeriodDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kTodPeriodTemplate, owner, AppMsg::CONFIG_PERIOD_EMI, 2, parent) {}

void CTodPeriodDialog::Fill(std::int32_t period) {
  m_period = period;
  ShowFields();
}

void CTodPeriodDialog::ShowFields() { SetControlText(kIdPeriod, std::to_string(m_period)); }

bool CTodPeriodDialog::ReadFields() { return GetInt(kIdPeriod, 0, kMaxPeriod, &m_period); }
