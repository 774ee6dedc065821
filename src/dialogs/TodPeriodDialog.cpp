/*
 * Edits the TOD emission period in one numeric edit, passes 100000 to CNumberDialog and posts
 * CONFIG_PERIOD_EMI.
 */
#include "dialogs/TodPeriodDialog.h"

#include "res/ControlIdsSettings.h"
#include "res/Templates.h"

CTodPeriodDialog::CTodPeriodDialog(CMessageTarget& owner, QWidget* parent)
    : CNumberDialog(kTodPeriodTemplate, kIdcTodPeriodSeconds, 100000, owner,
                    AppMsg::CONFIG_PERIOD_EMI, parent) {}
