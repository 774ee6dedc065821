/*
 * The antenna delay as one number edit whose largest accepted value is 1000000.
 */
#include "dialogs/AntennaDelayDialog.h"

#include "res/ControlIdsGpsTime.h"
#include "res/Templates.h"

CAntennaDelayDialog::CAntennaDelayDialog(CMessageTarget& owner, QWidget* parent)
    : CNumberDialog(kAntennaDelayTemplate, kIdcAntennaDelay, 1000000, owner,
                    AppMsg::GPS_ANT_DELAY_COR, parent) {}
