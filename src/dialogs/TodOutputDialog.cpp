/*
 * Sets the clock's TOD link output with two radios standing for 0 and 1, starts at 1 and posts
 * SOR_TOD.
 */
#include "dialogs/TodOutputDialog.h"

#include "res/ControlIdsSettings.h"
#include "res/Templates.h"

CTodOutputDialog::CTodOutputDialog(CMessageTarget& owner, QWidget* parent)
    : CTwoChoiceDialog(kTodOutputTemplate, kIdcTodOutputMessage, kIdcTodOutputDiagnostic, 1, owner,
                       AppMsg::SOR_TOD, parent) {}
