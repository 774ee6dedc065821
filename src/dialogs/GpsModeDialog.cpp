/*
 * The GPS mode as three radios for modes 1 to 3. Fill keeps only the mode from the configuration
 * answer; clicks change it through OnCommand, so ReadFields has nothing left to read.
 */
#include "dialogs/GpsModeDialog.h"

#include "res/ControlIdsGpsTime.h"
#include "res/Templates.h"

namespace {
// Radios of the modes 1, 2 and 3.
constexpr int kModeRadios[] = {kIdcGpsModeAutomatic, kIdcGpsModeManual, kIdcGpsModeMobile};
}  // namespace

CGpsModeDialog::CGpsModeDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kGpsModeTemplate, owner, AppMsg::GPS_MODE, 2, parent) {}

void CGpsModeDialog::Fill(std::uint8_t mode, std::uint8_t, std::int32_t, std::int32_t,
                          std::int32_t) {
  m_mode = mode;
  ShowFields();
}

void CGpsModeDialog::ShowFields() {
  // Radio i stands for mode i + 1; mode 0 or a mode above 3 checks none.
  for (int i = 0; i < 3; ++i) CheckControl(kModeRadios[i], m_mode == i + 1);
}

// The mode follows the clicks.
bool CGpsModeDialog::ReadFields() { return true; }

void CGpsModeDialog::OnCommand(int id) {
  for (int i = 0; i < 3; ++i)
    if (id == kModeRadios[i]) m_mode = static_cast<std::uint8_t>(i + 1);
}
