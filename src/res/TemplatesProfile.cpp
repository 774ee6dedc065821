// The Profile Box, the profile management dialogs, Setup COM port, Help and About.

#include "res/ControlIdsProfile.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"

namespace {
using K = EControlKind;
// Every dialog below uses this face at size 8, so all the coordinates and sizes in these tables
// are dialog units measured from it.
constexpr const char* kDialogFont = "MS Sans Serif";
// All six templates below share this style, the same face and size 8, so they differ only in id,
// caption, size and controls.
constexpr std::uint32_t kDialog = kDsCaption | kDsSysMenu | kDsCentre;

// Each entry gives id, kind, text, x, y, width and height, then optional styles. Ids 1 and 2 are
// the standard OK and Cancel command values, so Start is the default button and Exit is the cancel
// path. The title edit is read-only, so its text can only come from code through its id.
constexpr CControlTemplate kProfileBoxControls[] = {
    {kIdcProfileBoxTitle, K::kEdit, "", 35, 14, 133, 14, kCsCentre | kCsReadOnly | kCsBorder},
    {kIdcProfileBoxPrompt, K::kStatic,
     "To access your personnal profile, please choose from the list below :", 34, 36, 141, 22},
    {kIdcProfileBoxListLabel, K::kStatic, "Profile name :", 34, 65, 55, 8},
    {kIdcProfileBoxList, K::kCombo, "", 106, 66, 87, 55, kCsSorted | kCsVScroll},
    {kIdcProfileBoxHelp, K::kButton, "Help", 7, 103, 56, 14},
    {kIdcProfileBoxManage, K::kButton, "Manage", 7, 121, 56, 14},
    {1, K::kDefButton, "Start Calvoran", 75, 121, 66, 14},
    {2, K::kButton, "Exit", 153, 121, 55, 14},
};

// The list is sorted, so profiles show in alphabetical order whatever order they are added in.
// kCsNotify lets selection changes and double-clicks reach the dialog. Back reuses id 1, so
// leaving this dialog ends it the same way OK would.
constexpr CControlTemplate kManageProfileControls[] = {
    {kIdcManageIntro1, K::kStatic,
     "        Calvoran stores informations about your settings in your personnal profile.", 7, 7,
     246, 16},
    {kIdcManageIntro2, K::kStatic,
     "        Click New to create a new profile or select a profile and click the appropriate "
     "button to change or delete that profile",
     7, 26, 246, 16},
    {kIdcManageIntro3, K::kStatic,
     "        When you are finished, click Back to select a profile and start Calvoran", 7, 45,
     246, 16},
    {kIdcManageList, K::kListBox, "", 7, 66, 180, 76,
     kCsSorted | kCsNotify | kCsBorder | kCsVScroll},
    {kIdcManageNew, K::kButton, "New", 195, 66, 58, 14},
    {kIdcManageChange, K::kButton, "Change", 195, 84, 58, 14},
    {kIdcManageDelete, K::kButton, "Delete", 195, 102, 58, 14},
    {1, K::kButton, "Back", 195, 128, 58, 14},
};

// The caption is replaced when the dialog opens ("... - New Profile" or "... - Change Profile").
constexpr CControlTemplate kEditProfileControls[] = {
    {kIdcEditProfileIntro, K::kStatic,
     "     Choose your profile name, COM port, log file name and clock name.\n\n     You can "
     "enter a log file that doesn't exist yet. Calvoran will create it on your disk.",
     7, 7, 236, 40},
    {kIdcEditProfileNameLabel, K::kStatic, "Profile Name :", 7, 56, 58, 8},
    {kIdcEditProfileName, K::kEdit, "", 68, 54, 150, 12, kCsBorder},
    {kIdcEditProfilePortLabel, K::kStatic, "Port             :", 7, 72, 58, 8},
    {kIdcEditProfilePort, K::kCombo, "", 68, 70, 80, 60, kCsVScroll},
    {kIdcEditProfilePortSettings, K::kButton, "...", 152, 70, 16, 12},
    {kIdcEditProfileLogFileLabel, K::kStatic, "Log file         :", 7, 88, 58, 8},
    {kIdcEditProfileLogFile, K::kEdit, "", 68, 86, 150, 12, kCsReadOnly | kCsBorder},
    {kIdcEditProfileChooseLogFile, K::kButton, "...", 222, 86, 16, 12},
    {kIdcEditProfileClockNameLabel, K::kStatic, "Clock Name :", 7, 104, 58, 8},
    {kIdcEditProfileClockName, K::kEdit, "", 68, 102, 150, 12, kCsBorder},
    {kIdcEditProfileTargetLabel, K::kStatic, "Target         :", 7, 120, 58, 8},
    {kIdcEditProfileTarget, K::kCombo, "", 68, 118, 80, 80, kCsSorted | kCsVScroll, 0,
     "VYA\nVYB\nVYC\nVYD\nVYE_KOTA\nVYE_PLN\nVYF"},
    {1, K::kDefButton, "OK", 68, 142, 50, 14},
    {2, K::kButton, "Cancel", 134, 142, 50, 14},
};

// Display only: every list is disabled.
constexpr std::uint32_t kShown = kCsDisabled | kCsVScroll;
// Combo heights such as 60 include the dropped-down list, not just the closed box. Every list
// carries kShown, so only OK and Cancel respond. Labels use -1 because nothing addresses them, and
// each list's items are given as one newline-separated string.
constexpr CControlTemplate kSetupComPortControls[] = {
    {-1, K::kStatic, "Port :", 12, 10, 44, 8},
    {kIdcComPortPort, K::kCombo, "", 60, 8, 70, 60, kShown | kCsSorted, 0,
     "COM1\nCOM2\nCOM3\nCOM4"},
    {-1, K::kStatic, "Flow :", 12, 28, 44, 8},
    {kIdcComPortSpeed, K::kCombo, "", 60, 26, 70, 60, kShown, 0, "2400\n4800\n9600\n19200"},
    {-1, K::kStatic, "Data :", 12, 46, 44, 8},
    {kIdcComPortData, K::kCombo, "", 60, 44, 70, 60, kShown, 0, "5\n6\n7\n8"},
    {-1, K::kStatic, "Parity :", 12, 64, 44, 8},
    {kIdcComPortParity, K::kCombo, "", 60, 62, 70, 60, kShown, 0, "None\nEven\nOdd"},
    {-1, K::kStatic, "Stop bit :", 12, 82, 44, 8},
    {kIdcComPortStop, K::kCombo, "", 60, 80, 70, 60, kShown, 0, "1\n1.5\n2"},
    {1, K::kDefButton, "OK", 22, 102, 50, 14},
    {2, K::kButton, "Cancel", 86, 102, 50, 14},
};

// The text edit starts empty and read-only, so whatever it shows must be put in through
// kIdcHelpText. Vertical scroll lets longer text go past its 187 units. The single button is id 2,
// so it ends the dialog as Cancel.
constexpr CControlTemplate kHelpControls[] = {
    {kIdcHelpText, K::kEdit, "", 11, 9, 329, 187,
     kCsMultiLine | kCsReadOnly | kCsBorder | kCsVScroll},
    {2, K::kButton, "Quitter", 150, 210, 50, 14},
};

// The picture has zero width and height and carries kIconApp in the field after the styles, so it
// has no size of its own in this table.
constexpr CControlTemplate kAboutControls[] = {
    {-1, K::kPicture, "", 10, 15, 0, 0, kCsNone, kIconApp},
    {kIdcAboutVersion, K::kStatic, "Calvoran\nVersion 1.0.1.3", 39, 15, 100, 18, kCsCentre},
    {kIdcAboutDescription, K::kStatic, "Tessivon clock supervision", 14, 41, 130, 8, kCsCentre},
    {1, K::kDefButton, "OK", 50, 60, 50, 14},
};
}  // namespace

// Template fields are resource id, caption, width, height, font, point size, style and controls.
// The 215 by 142 box holds its lowest-right control: Exit ends at x 153 + 55 = 208 and y 121 + 14
// = 135.
const CDialogTemplate kProfileBoxTemplate{kIddProfileBox, "Calvoran - Profile Box", 215, 142,
                                          kDialogFont, 8, kDialog, kProfileBoxControls};
// The right-hand buttons end at 195 + 58 = 253 of 260 units wide, and Back ends at 128 + 14 = 142
// of 150 high.
const CDialogTemplate kManageProfileTemplate{kIddManageProfile, "Calvoran - Manage Profile", 260,
                                             150, kDialogFont, 8, kDialog, kManageProfileControls};
// The log file chooser ends at 222 + 16 = 238 of 250 units wide, and OK and Cancel end at 142 + 14
// = 156 of 162 high.
const CDialogTemplate kEditProfileTemplate{kIddEditProfile, "Profile", 250, 162,
                                           kDialogFont, 8, kDialog, kEditProfileControls};
// OK at 22 and Cancel at 86, each 50 wide, span 22 to 136, which leaves 22 units on each side of
// the 158-unit width.
const CDialogTemplate kSetupComPortTemplate{kIddSetupComPort, "Setup COM port", 158, 124,
                                            kDialogFont, 8, kDialog, kSetupComPortControls};
// The edit fills 11 to 340 of the 352 units. The button spans 150 to 200, so its middle at 175
// sits near half the width.
const CDialogTemplate kHelpTemplate{kIddHelp, "Help", 352, 231, kDialogFont, 8, kDialog,
                                    kHelpControls};
// OK spans 50 to 100, which centres it in the 151-unit width, and the description runs from 14 to
// 144.
const CDialogTemplate kAboutTemplate{kIddAbout, "About Calvoran", 151, 86, kDialogFont, 8,
                                     kDialog, kAboutControls};
