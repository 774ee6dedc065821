/*
 * The time format as five radios numbered by their place in kFormatRadios. Fill checks the one
 * matching the clock's format, and CheckedFormats reports the checked ones when OK sends.
 */
#include "dialogs/DateFormatDialog.h"

#include "res/ControlIdsGpsTime.h"
#include "res/Templates.h"

namespace {
// The radios of the formats 0 to 4.
constexpr int kFormatRadios[] = {kIdcDateFormatDmy, kIdcDateFormatMdy, kIdcDateFormatDayOfYear,
                                 kIdcDateFormatMjd, kIdcDateFormatMjdDay};
}  // namespace

CDateFormatDialog::CDateFormatDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kDateFormatTemplate, owner, AppMsg::TIME_FORMAT, 2, parent) {}

void CDateFormatDialog::Fill(std::uint8_t format) {
  // Every radio is set, so the others are unchecked; a format of 5 or more leaves all five
  // unchecked.
  for (int i = 0; i < 5; ++i) CheckControl(kFormatRadios[i], format == i);
}

std::vector<std::uint8_t> CDateFormatDialog::CheckedFormats() const {
  std::vector<std::uint8_t> formats;
  for (int i = 0; i < 5; ++i)
    if (IsChecked(kFormatRadios[i])) formats.push_back(static_cast<std::uint8_t>(i));
  return formats;
}
