/*
 * Edits the clock's time reference and its local offset. The owner fills the dialog through
 * ShowReference and ShowLocalOffset and enables it with EnableForState. Clicks keep the offset
 * controls and the sign radios in step through OnCommand. OK reads the hours, the minutes and the
 * checked reference into the public fields for the owner to send.
 */
#include "dialogs/TimeReferenceDialog.h"

#include <string>

#include "dialogs/LocalOffset.h"
#include "res/ControlIdsGpsTime.h"
#include "res/StringTable.h"
#include "res/Templates.h"

namespace {
// Indexed by kGps, kUtc and kLocal, so its order must match those values.
constexpr int kReferenceRadios[] = {kIdcTimeRefGps, kIdcTimeRefUtc, kIdcTimeRefLocal};
}  // namespace

CTimeReferenceDialog::CTimeReferenceDialog(CMessageTarget& owner, QWidget* parent)
    : CSettingsDialog(kTimeReferenceTemplate, owner, AppMsg::TIME_REF, 2, parent) {}

void CTimeReferenceDialog::OnInitDialog() {
  // The ranges are set before the base class shows the fields in these controls.
  SetSpinRange(kIdcTimeRefHoursSpin, 0, 23);
  SetSpinRange(kIdcTimeRefMinutesSpin, 0, 59);
  CSettingsDialog::OnInitDialog();
}

void CTimeReferenceDialog::ShowFields() {
  SetControlText(kIdcTimeRefHours, std::to_string(m_hours));
  SetControlText(kIdcTimeRefMinutes, std::to_string(m_minutes));
}

void CTimeReferenceDialog::ShowReference(int reference, bool manual) {
  if (reference >= kGps && reference <= kLocal) {
    for (int r = kGps; r <= kLocal; ++r) CheckControl(kReferenceRadios[r], r == reference);
    EnableOffset(reference == kLocal);
    if (reference == kLocal) {
      // Choosing Local resets the sign to plus; ShowLocalOffset sets it from the clock's offset.
      m_negative = 0;
      CheckSign();
    }
  }
  CheckControl(kIdcTimeRefManual, manual);
  CheckControl(kIdcTimeRefNone, !manual);
}

void CTimeReferenceDialog::ShowLocalOffset(std::int8_t hours, std::int8_t minutes) {
  CheckControl(kIdcTimeRefLocal, true);
  CheckControl(kIdcTimeRefGps, false);
  CheckControl(kIdcTimeRefUtc, false);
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
  // If the focus is on a control that was just disabled, or nowhere, it moves to the GPS radio.
  if (!focused || !focused->isEnabled()) FocusControl(kIdcTimeRefGps);
}

void CTimeReferenceDialog::EnableOffset(bool on) {
  for (int id : {kIdcTimeRefPlus, kIdcTimeRefMinus, kIdcTimeRefHours, kIdcTimeRefHoursSpin,
                 kIdcTimeRefMinutes, kIdcTimeRefMinutesSpin})
    EnableControl(id, on);
}

void CTimeReferenceDialog::CheckSign() {
  CheckControl(kIdcTimeRefPlus, m_negative == 0);
  CheckControl(kIdcTimeRefMinus, m_negative != 0);
}

bool CTimeReferenceDialog::ReadFields() {
  std::uint8_t hours = 0, minutes = 0;
  if (!GetInt(kIdcTimeRefHours, 0, 23, &hours)) return false;
  if (!GetInt(kIdcTimeRefMinutes, 0, 255, &minutes)) return false;
  // Local with a zero offset is refused; GPS or UTC accept zero.
  if (IsChecked(kIdcTimeRefLocal) && hours == 0 && minutes == 0) {
    return Refuse(kIdcTimeRefHours, std::string(LoadString(kStrEnterLocalDelay)));
  }
  m_hours = hours;
  m_minutes = minutes;
  // When neither GPS nor UTC is checked the result is Local. The sign is not read here, because
  // m_negative already follows the sign radios.
  m_reference = IsChecked(kIdcTimeRefGps) ? kGps : IsChecked(kIdcTimeRefUtc) ? kUtc : kLocal;
  return true;
}

void CTimeReferenceDialog::OnCommand(int id) {
  if (id == kIdcTimeRefGps || id == kIdcTimeRefUtc) EnableOffset(false);
  if (id == kIdcTimeRefLocal) {
    EnableOffset(true);
    m_negative = 0;
    CheckSign();
  }
  if (id == kIdcTimeRefPlus || id == kIdcTimeRefMinus) {
    m_negative = id == kIdcTimeRefMinus ? 1 : 0;
    CheckSign();
  }
}
