#include "dialogs/GpsDateHourDialog.h"

#include <QEvent>

#include "res/Templates.h"

namespace {
constexpr int kIdDateSpin = 1156;
constexpr int kIdHourSpin = 1157;
// The clock's own date must go back through the dialog, so the year reaches well past today.
constexpr int kLastYear = 2099;
// Day and month pass OK from 0 although their spin starts at 1.
constexpr std::array<CDateHourField, 6> kFields{{
    {1108, 0, 31}, {1109, 0, 12}, {1110, 0, kLastYear}, {1105, 0, 23}, {1106, 0, 59}, {1107, 0, 59}}};
constexpr int kSpinMin[6] = {1, 1, 0, 0, 0, 0};
constexpr std::int32_t kDefaultYear = 1996;
}  // namespace

CGpsDateHourDialog::CGpsDateHourDialog(CMessageTarget& owner, QWidget* parent)
    : CDateHourDialog(kGpsDateHourTemplate, kFields, kDefaultYear, owner, AppMsg::GPS_TIME,
                      parent) {
  for (const CDateHourField& f : kFields)
    if (QWidget* edit = Control(f.id)) edit->installEventFilter(this);
}

void CGpsDateHourDialog::OnInitDialog() {
  CDateHourDialog::OnInitDialog();
  AttachSpin(kFields[0].id);
  AttachSpin(kFields[3].id);
}

bool CGpsDateHourDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    for (const CDateHourField& f : kFields)
      if (watched == Control(f.id)) AttachSpin(f.id);
  return CDateHourDialog::eventFilter(watched, event);
}

void CGpsDateHourDialog::AttachSpin(int editId) {
  for (int i = 0; i < 6; ++i) {
    if (kFields[i].id != editId) continue;
    const int spin = i < 3 ? kIdDateSpin : kIdHourSpin;
    SetSpinBuddy(spin, editId);
    SetSpinRange(spin, kSpinMin[i], static_cast<int>(kFields[i].max));
  }
}
