// The password dialogs and the output and supervision settings of the Setup menu.

#include "res/ControlIdsSettings.h"
#include "res/Templates.h"

namespace {
using K = EControlKind;
// This is the same face and size as the profile dialogs, so both groups measure in the same dialog
// units.
constexpr const char* kDialogFont = "MS Sans Serif";
constexpr std::uint32_t kDialog = kDsCaption | kDsSysMenu | kDsCentre;

// The "&Password" label comes right before the edit in the list. Its mnemonic moves focus to the
// next control in that order, so Alt+P lands in the edit. kCsPassword masks what is typed.
constexpr CControlTemplate kEnterPasswordControls[] = {
    {-1, K::kStatic, "&Password", 7, 10, 36, 8},
    {kIdcEnterPasswordEdit, K::kEdit, "", 46, 8, 70, 12, kCsBorder | kCsPassword},
    {1, K::kDefButton, "OK", 7, 32, 50, 14},
    {2, K::kButton, "Cancel", 66, 32, 50, 14},
};

// Unlike the enter dialog, this prompt has its own id, so its 18-unit-high text can be changed
// from code.
constexpr CControlTemplate kCreatePasswordControls[] = {
    {kIdcCreatePasswordPrompt, K::kStatic, "Password", 7, 6, 109, 18},
    {kIdcCreatePasswordEdit, K::kEdit, "", 7, 28, 109, 12, kCsBorder | kCsPassword},
    {1, K::kDefButton, "OK", 7, 54, 50, 14},
    {2, K::kButton, "Cancel", 66, 54, 50, 14},
};

// The old-password prompt has an id, so its text can be replaced. The &Password label uses -1 and
// depends on its place just before the edit for its mnemonic.
constexpr CControlTemplate kModifyPasswordControls[] = {
    {kIdcModifyPasswordPrompt, K::kStatic, "Please enter the old password again", 7, 6, 129, 18},
    {-1, K::kStatic, "&Password", 7, 30, 36, 8},
    {kIdcModifyPasswordEdit, K::kEdit, "", 46, 28, 90, 12, kCsBorder | kCsPassword},
    {1, K::kDefButton, "OK", 7, 55, 55, 14},
    {2, K::kButton, "Cancel", 81, 55, 55, 14},
};

// kCsGroup on the first radio starts the group, so the two radios form one group for arrow-key
// movement.
constexpr CControlTemplate kTodOutputControls[] = {
    {kIdcTodOutputMessage, K::kRadio, "&TOD Message", 14, 9, 86, 10, kCsGroup},
    {kIdcTodOutputDiagnostic, K::kRadio, "&Diagnostic", 14, 23, 86, 10},
    {1, K::kDefButton, "OK", 7, 44, 45, 14},
    {2, K::kButton, "Cancel", 62, 44, 45, 14},
};

// The seconds edit is right-aligned, so the numbers sit against the "s" label. The edit ends at 38
// + 50 = 88, and the label starts at 92.
constexpr CControlTemplate kTodPeriodControls[] = {
    {-1, K::kStatic, "&Period", 7, 10, 30, 8},
    {kIdcTodPeriodSeconds, K::kEdit, "", 38, 8, 50, 12, kCsBorder | kCsRight},
    {-1, K::kStatic, "s", 92, 10, 12, 8},
    {1, K::kDefButton, "OK", 7, 36, 45, 14},
    {2, K::kButton, "Cancel", 62, 36, 45, 14},
};

// This has the same layout as the TOD output dialog: a grouped pair of radios over OK and Cancel
// at y 44.
constexpr CControlTemplate kDiscipliningControls[] = {
    {kIdcDiscipliningForcedKeeping, K::kRadio, "&Forced keeping", 14, 9, 86, 10, kCsGroup},
    {kIdcDiscipliningAuthorised, K::kRadio, "&Autorised", 14, 23, 86, 10},
    {1, K::kDefButton, "OK", 7, 44, 45, 14},
    {2, K::kButton, "Cancel", 62, 44, 45, 14},
};

// The "-9" static sits 4 units above "10" (y 45 against 49) and starts right where "10" ends (71 +
// 10 = 81), so the two read as a power of ten after the frequency field.
constexpr CControlTemplate kAlarmLimitsControls[] = {
    {-1, K::kStatic, "&Phase limit", 7, 7, 100, 8},
    {kIdcAlarmLimitsPhase, K::kEdit, "", 7, 17, 60, 12, kCsBorder | kCsRight},
    {-1, K::kStatic, "µs", 71, 19, 20, 8},
    {-1, K::kStatic, "&Frequency limit", 7, 37, 100, 8},
    {kIdcAlarmLimitsFrequency, K::kEdit, "", 7, 47, 60, 12, kCsBorder | kCsRight},
    {-1, K::kStatic, "10", 71, 49, 10, 8},
    {-1, K::kStatic, "-9", 81, 45, 12, 8},
    {kIdcAlarmLimitsSquelch, K::kCheckBox, "Frequency outputs &squelch upon fault", 7, 70, 160, 10},
    {1, K::kDefButton, "OK", 7, 90, 45, 14},
    {2, K::kButton, "Cancel", 67, 90, 45, 14},
};
}  // namespace

// Field order is the same as in the profile templates. The 123-unit width holds Cancel, which ends
// at 66 + 50 = 116.
const CDialogTemplate kEnterPasswordTemplate{kIddEnterPassword, "Enter password", 123, 55,
                                             kDialogFont, 8, kDialog, kEnterPasswordControls};
// The 76-unit height holds the buttons, which end at 54 + 14 = 68.
const CDialogTemplate kCreatePasswordTemplate{kIddCreatePassword, "Create password", 123, 76,
                                              kDialogFont, 8, kDialog, kCreatePasswordControls};
// Cancel ends at 81 + 55 = 136 of the 143 units.
const CDialogTemplate kModifyPasswordTemplate{kIddModifyPassword, "Modify Password", 143, 77,
                                              kDialogFont, 8, kDialog, kModifyPasswordControls};
// Cancel ends at 62 + 45 = 107 of the 114 units, and the buttons end at 58 of 66 high.
const CDialogTemplate kTodOutputTemplate{kIddTodOutput, "TOD link output", 114, 66, kDialogFont,
                                         8, kDialog, kTodOutputControls};
// The buttons end at 36 + 14 = 50 of 58 units high.
const CDialogTemplate kTodPeriodTemplate{kIddTodPeriod, "TOD emission period", 114, 58,
                                         kDialogFont, 8, kDialog, kTodPeriodControls};
// It has the same 114 by 66 size as the TOD output dialog, whose control layout it shares.
const CDialogTemplate kDiscipliningTemplate{kIddDisciplining, "Disciplining", 114, 66, kDialogFont,
                                            8, kDialog, kDiscipliningControls};
// Wider than the clock's own 119 units so the squelch text shows whole in today's fonts.
const CDialogTemplate kAlarmLimitsTemplate{kIddAlarmLimits, "Alarm limits", 174, 112, kDialogFont,
                                           8, kDialog, kAlarmLimitsControls};
