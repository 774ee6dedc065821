#pragma once
// Time -> Internal date and Hour (template 113): the date and hour the clock keeps by itself,
// years 1992 to 2027. Posts INTERNAL_TIME.

#include "dialogs/DateHourDialog.h"

class CInternalDateHourDialog : public CDateHourDialog {
  Q_OBJECT
 public:
  explicit CInternalDateHourDialog(CMessageTarget& owner, QWidget* parent = nullptr);
};
