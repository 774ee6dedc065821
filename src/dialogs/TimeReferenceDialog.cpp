#include "dialogs/TimeReferenceDialog.h"

#include <string>

#include "dialogs/LocalOffset.h"
#include "platform/Prompts.h"
#include "res/StringTable.h"
#include "res/Templates.h"

namespace {
constexpr int kIdGps = 1081, kIdUtc = 1082, kIdLocal = 1083;
constexpr int kIdPlus = 1094, kIdMinus = 1097;
constexpr int kIdHours = 1091, kIdMinutes = 1099;
constexpr int kIdHoursSpin = 1157, kIdMinutesSpin = 1158;
constexpr int kIdNone = 1084, kIdManual = 1085;
constexpr int kReferenceRadios[] = {kIdGps, kIdUtc, kIdLocal};
}  // namespace

CTimeReferenceDialog::CTimeReferenceDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kTimeReferenceTemplate, owner, AppMsg::TIME_REF, 2, parent) {}

void CTimeReferenceDialog::OnInitDialog() {
  SetSpinRange(kIdHoursSpin, 0, 23);
  SetSpinRange(kIdMinutesSpin, 0, 59);
  CSettingsDialog::OnInitDialog();
}

void CTimeReferenceDialog::ShowFields() {
  SetControlText(kIdHours, std::to_string(m_hours));
  SetControlText(kIdMinutes, std::to_string(m_minutes));
}

void CTimeReferenceDialog::ShowReference(int reference, bool manual) {
  if (reference >= kGps && reference <= kLocal) {
    for (int r = kGps; r <= kLocal; ++r) CheckControl(kReferenceRadios[r], r == reference);
    EnableOffset(reference == kLocal);
    if (reference == kLocal) {
      m_negative = 0;
      CheckSign();
    }
  }
  CheckControl(kIdManual, manual);
  CheckControl(kIdNone, !manual);
}

void CTimeReferenceDialog::ShowLocalOffset(std::int8_t hours, std::int8_t minutes) {
  CheckControl(kIdLocal, true);
  CheckControl(kIdGps, false);
  CheckControl(kIdUtc, false);
  const CShownOffset shown = ShownOffset(hours, minutes);
  m_negative = shown.negative;
  m_hours = shown.hours;
  m_minutes = shown.minutes;
  CheckSign();
  ShowFields();
}

void CTimeReferenceDialog::EnableForState(bool local) {
  EnableInputs(false);
  for (int id : kReferenceRadios) EnableControl(id, true);
  EnableOffset(local);
  // The keyboard starts on the reference, where the focus was not already.
  QWidget* focused = focusWidget();
  if (!focused || !focused->isEnabled()) FocusControl(kIdGps);
}

void CTimeReferenceDialog::EnableOffset(bool on) {
  for (int id : {kIdPlus, kIdMinus, kIdHours, kIdHoursSpin, kIdMinutes, kIdMinutesSpin})
    EnableControl(id, on);
}

void CTimeReferenceDialog::CheckSign() {
  CheckControl(kIdPlus, m_negative == 0);
  CheckControl(kIdMinus, m_negative != 0);
}

bool CTimeReferenceDialog::ReadFields() {
  std::uint8_t hours = 0, minutes = 0;
  if (!GetInt(kIdHours, 0, 23, &hours)) return false;
  if (!GetInt(kIdMinutes, 0, 255, &minutes)) return false;
  if (IsChecked(kIdLocal) && hours == 0 && minutes == 0) {
    Prompts().MessageBox(std::string(LoadString(kStrEnterLocalDelay)), {}, MB_OK | MB_ICONWARNING);
    FocusControl(kIdHours);
    return false;
  }
  m_hours = hours;
  m_minutes = minutes;
  m_reference = IsChecked(kIdGps) ? kGps : IsChecked(kIdUtc) ? kUtc : kLocal;
  return true;
}

void CTimeReferenceDialog::OnCommand(int id) {
  if (id == kIdGps || id == kIdUtc) EnableOffset(false);
  if (id == kIdLocal) {
    EnableOffset(true);
    m_negative = 0;
    CheckSign();
  }
  if (id == kIdPlus || id == kIdMinus) {
    m_negative = id == kIdMinus ? 1 : 0;
    CheckSign();
  }
}
