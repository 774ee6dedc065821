/*
 * The GPS date and hour, using the shared six-edit dialog with one spin per row. An event filter
 * on every edit sends each focus change to AttachSpin, which points the row's spin at that edit
 * and gives it the field's range. Day and hour hold the spins when the dialog opens.
 */
#include "dialogs/GpsDateHourDialog.h"

#include <QEvent>

#include "res/ControlIdsGpsTime.h"
#include "res/Templates.h"

namespace {
// The clock's own date must go back through the dialog, so the year reaches well past today.
constexpr int kLastYear = 2099;
// Day and month pass OK from 0 although their spin starts at 1.
constexpr std::array<CDateHourField, 6> kFields{{
    {kIdcGpsDateDay, 0, 31},
    {kIdcGpsDateMonth, 0, 12},
    {kIdcGpsDateYear, 0, kLastYear},
    {kIdcGpsDateHour, 0, 23},
    {kIdcGpsDateMinute, 0, 59},
    {kIdcGpsDateSecond, 0, 59}}};
// Lower bounds of the spins, by field: day and month step from 1, though OK takes 0.
constexpr int kSpinMin[6] = {1, 1, 0, 0, 0, 0};
// The year shown before any Fill.
constexpr std::int32_t kDefaultYear = 1996;
}  // namespace

CGpsDateHourDialog::CGpsDateHourDialog(CMessageTarget& owner, QWidget* parent)
    : CDateHourDialog(kGpsDateHourTemplate, kFields, kDefaultYear, owner, AppMsg::GPS_TIME,
                      parent) {
  for (const CDateHourField& f : kFields)
    if (QWidget* edit = Control(f.id)) edit->installEventFilter(this);
}

void CGpsDateHourDialog::OnInitDialog() {
  // The spins are attached after the base initialisation.
  CDateHourDialog::OnInitDialog();
  AttachSpin(kFields[0].id);
  AttachSpin(kFields[3].id);
}

bool CGpsDateHourDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    for (const CDateHourField& f : kFields)
      if (watched == Control(f.id)) AttachSpin(f.id);
  // The event is passed on, so the edit still takes the focus.
  return CDateHourDialog::eventFilter(watched, event);
}

void CGpsDateHourDialog::AttachSpin(int editId) {
  for (int i = 0; i < 6; ++i) {
    if (kFields[i].id != editId) continue;
    // Fields 0 to 2 share the date spin and 3 to 5 the hour spin: focusing the minute edit (index
    // 4) sets the hour spin to step it from 0 to 59.
    const int spin = i < 3 ? kIdcGpsDateSpin : kIdcGpsDateHourSpin;
    SetSpinBuddy(spin, editId);
    SetSpinRange(spin, kSpinMin[i], static_cast<int>(kFields[i].max));
  }
}
