// The Profile Box, the profile management dialogs, Setup COM port, Help and About.

#include "res/ResourceIds.h"
#include "res/Templates.h"

namespace {
using K = EControlKind;
constexpr const char* kDialogFont = "MS Sans Serif";
constexpr std::uint32_t kDialog = kDsCaption | kDsSysMenu | kDsCentre;

constexpr CControlTemplate kProfileBoxControls[] = {
    {1251, K::kEdit, "", 35, 14, 133, 14, kCsCentre | kCsReadOnly | kCsBorder},
    {1242, K::kStatic, "To access your personnal profile, please choose from the list below :", 34,
     36, 141, 22},
    {1250, K::kStatic, "Profile name :", 34, 65, 55, 8},
    {1240, K::kCombo, "", 106, 66, 87, 55, kCsSorted | kCsVScroll},
    {32867, K::kButton, "Help", 7, 103, 56, 14},
    {1239, K::kButton, "Manage", 7, 121, 56, 14},
    {1, K::kDefButton, "Start Calvoran", 75, 121, 66, 14},
    {2, K::kButton, "Exit", 153, 121, 55, 14},
};

constexpr CControlTemplate kManageProfileControls[] = {
    {1257, K::kStatic,
     "        Calvoran stores informations about your settings in your personnal profile.", 7, 7,
     246, 16},
    {1259, K::kStatic,
     "        Click New to create a new profile or select a profile and click the appropriate "
     "button to change or delete that profile",
     7, 26, 246, 16},
    {1258, K::kStatic,
     "        When you are finished, click Back to select a profile and start Calvoran", 7, 45,
     246, 16},
    {1246, K::kListBox, "", 7, 66, 180, 76, kCsSorted | kCsNotify | kCsBorder | kCsVScroll},
    {1243, K::kButton, "New", 195, 66, 58, 14},
    {1244, K::kButton, "Change", 195, 84, 58, 14},
    {1245, K::kButton, "Delete", 195, 102, 58, 14},
    {1, K::kButton, "Back", 195, 128, 58, 14},
};

// The caption is replaced when the dialog opens ("... - New Profile" or "... - Change Profile").
constexpr CControlTemplate kEditProfileControls[] = {
    {1260, K::kStatic,
     "     Choose your profile name, COM port, log file name and clock name.\n\n     You can "
     "enter a log file that doesn't exist yet. Calvoran will create it on your disk.",
     7, 7, 236, 40},
    {1250, K::kStatic, "Profile Name :", 7, 56, 58, 8},
    {1251, K::kEdit, "", 68, 54, 150, 12, kCsBorder},
    {1058, K::kStatic, "Port             :", 7, 72, 58, 8},
    {1078, K::kCombo, "", 68, 70, 80, 60, kCsVScroll},
    {1254, K::kButton, "...", 152, 70, 16, 12},
    {1247, K::kStatic, "Log file         :", 7, 88, 58, 8},
    {1248, K::kEdit, "", 68, 86, 150, 12, kCsReadOnly | kCsBorder},
    {1249, K::kButton, "...", 222, 86, 16, 12},
    {1252, K::kStatic, "Clock Name :", 7, 104, 58, 8},
    {1253, K::kEdit, "", 68, 102, 150, 12, kCsBorder},
    {1255, K::kStatic, "Target         :", 7, 120, 58, 8},
    {1079, K::kCombo, "", 68, 118, 80, 80, kCsSorted | kCsVScroll, 0,
     "VYA\nVYB\nVYC\nVYD\nVYE_KOTA\nVYE_PLN\nVYF"},
    {1, K::kDefButton, "OK", 68, 142, 50, 14},
    {2, K::kButton, "Cancel", 134, 142, 50, 14},
};

// Display only: every list is disabled.
constexpr std::uint32_t kShown = kCsDisabled | kCsVScroll;
constexpr CControlTemplate kSetupComPortControls[] = {
    {-1, K::kStatic, "Port :", 12, 10, 44, 8},
    {1078, K::kCombo, "", 60, 8, 70, 60, kShown | kCsSorted, 0, "COM1\nCOM2\nCOM3\nCOM4"},
    {-1, K::kStatic, "Flow :", 12, 28, 44, 8},
    {1082, K::kCombo, "", 60, 26, 70, 60, kShown, 0, "2400\n4800\n9600\n19200"},
    {-1, K::kStatic, "Data :", 12, 46, 44, 8},
    {1080, K::kCombo, "", 60, 44, 70, 60, kShown, 0, "5\n6\n7\n8"},
    {-1, K::kStatic, "Parity :", 12, 64, 44, 8},
    {1079, K::kCombo, "", 60, 62, 70, 60, kShown, 0, "None\nEven\nOdd"},
    {-1, K::kStatic, "Stop bit :", 12, 82, 44, 8},
    {1081, K::kCombo, "", 60, 80, 70, 60, kShown, 0, "1\n1.5\n2"},
    {1, K::kDefButton, "OK", 22, 102, 50, 14},
    {2, K::kButton, "Cancel", 86, 102, 50, 14},
};

constexpr CControlTemplate kHelpControls[] = {
    {1390, K::kEdit, "", 11, 9, 329, 187, kCsMultiLine | kCsReadOnly | kCsBorder | kCsVScroll},
    {2, K::kButton, "Quitter", 150, 210, 50, 14},
};

constexpr CControlTemplate kAboutControls[] = {
    {-1, K::kPicture, "", 10, 15, 0, 0, kCsNone, kIconApp},
    {1054, K::kStatic, "Calvoran\nVersion 1.0.1.3", 39, 15, 100, 18, kCsCentre},
    {1053, K::kStatic, "Tessivon clock supervision", 14, 41, 130, 8, kCsCentre},
    {1, K::kDefButton, "OK", 50, 60, 50, 14},
};
}  // namespace

const CDialogTemplate kProfileBoxTemplate{kIddProfileBox, "Calvoran - Profile Box", 215, 142,
                                          kDialogFont, 8, kDialog, kProfileBoxControls};
const CDialogTemplate kManageProfileTemplate{kIddManageProfile, "Calvoran - Manage Profile", 260,
                                             150, kDialogFont, 8, kDialog, kManageProfileControls};
const CDialogTemplate kEditProfileTemplate{kIddEditProfile, "Profile", 250, 162,
                                           kDialogFont, 8, kDialog, kEditProfileControls};
const CDialogTemplate kSetupComPortTemplate{kIddSetupComPort, "Setup COM port", 158, 124,
                                            kDialogFont, 8, kDialog, kSetupComPortControls};
const CDialogTemplate kHelpTemplate{kIddHelp, "Help", 352, 231, kDialogFont, 8, kDialog,
                                    kHelpControls};
const CDialogTemplate kAboutTemplate{kIddAbout, "About Calvoran", 151, 86, kDialogFont, 8,
                                     kDialog, kAboutControls};
