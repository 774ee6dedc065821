#pragma once
// GPS -> Date and hour (template 120): the GPS receiver's date and hour. One spin beside each row
// steps the edit of that row that last took the focus, within that field's range. Posts GPS_TIME.

#include "dialogs/DateHourDialog.h"

class CGpsDateHourDialog : public CDateHourDialog {
  Q_OBJECT
 public:
  explicit CGpsDateHourDialog(CMessageTarget& owner, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AttachSpin(int editId);
};
