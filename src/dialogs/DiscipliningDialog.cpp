/*
 * Disciplining as a two-choice dialog: forced keeping, then authorised, posting DISCIPLI.
 */
#include "dialogs/DiscipliningDialog.h"

#include "res/ControlIdsSettings.h"
#include "res/Templates.h"

CDiscipliningDialog::CDiscipliningDialog(CMessageTarget& owner, QWidget* parent)
    : CTwoChoiceDialog(kDiscipliningTemplate, kIdcDiscipliningForcedKeeping,
                       kIdcDiscipliningAuthorised, 1, owner, AppMsg::DISCIPLI, parent) {}
