// The main window, its three pages and the Communication problem box.

#include "res/ControlIdsMain.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"

namespace {
using K = EControlKind;
// The font name used by all five templates in this file, each at size 8.
constexpr const char* kDialogFont = "MS Sans Serif";
// Every value box on the global and GPS status pages uses this read-only bordered style.
constexpr std::uint32_t kBox = kCsReadOnly | kCsBorder;  // the coloured boxes of the pages

// The main window has no OK or Cancel button. The logo picture takes kBitmapLogo, and each of the
// three lamps, placed beside its GPS, ALARME or CLK->PC label, starts with kBitmapLampRed. The
// time display is an edit carrying kCsDisabled.
constexpr CControlTemplate kMainControls[] = {
    {kIdcMainLogo, K::kPicture, "", 6, 31, 63, 18, kCsNone, kBitmapLogo},
    {kIdcMainTodDisplay, K::kEdit, "", 78, 30, 201, 20, kCsBorder | kCsDisabled},
    {kIdcMainGpsLabel, K::kStatic, "GPS", 291, 26, 15, 8},
    {kIdcMainGpsLed, K::kPicture, "", 293, 39, 11, 9, kCsNone, kBitmapLampRed},
    {kIdcMainAlarmLabel, K::kStatic, "ALARME", 312, 25, 31, 8},
    {kIdcMainAlarmLed, K::kPicture, "", 323, 39, 11, 9, kCsNone, kBitmapLampRed},
    {kIdcMainLinkLabel, K::kStatic, "CLK->PC", 349, 25, 29, 8},
    {kIdcMainLinkLed, K::kPicture, "", 360, 39, 11, 9, kCsNone, kBitmapLampRed},
};

// The list's descending-sort style is kept as data: rows are inserted empty and filled
// afterwards, so it never reorders them.
constexpr CControlTemplate kAlarmPageControls[] = {
    {kIdcAlarmPageList, K::kListView, "", 7, 3, 372, 44,
     kCsBorder | kCsSingleSel | kCsSortDescending},
};

// Each -1 label is followed by the kBox edit it names. The "Status Global" title has its own id,
// kIdcGlobalTitle, unlike the other labels here.
constexpr CControlTemplate kGlobalStatusControls[] = {
    {kIdcGlobalTitle, K::kStatic, "Status Global", 7, 6, 50, 8},
    {-1, K::kStatic, "GPS link", 62, 6, 62, 8},
    {kIdcGlobalGpsLink, K::kEdit, "", 126, 4, 36, 12, kBox},
    {-1, K::kStatic, "Synchronisation ", 62, 20, 62, 8},
    {kIdcGlobalSynchronisation, K::kEdit, "", 126, 18, 36, 12, kBox},
    {-1, K::kStatic, "Internal frequency", 62, 34, 62, 8},
    {kIdcGlobalInternalFrequency, K::kEdit, "", 126, 32, 36, 12, kBox},
    {-1, K::kStatic, "Functioning", 62, 48, 62, 8},
    {kIdcGlobalFunctioning, K::kEdit, "", 126, 46, 96, 12, kBox},
    {-1, K::kStatic, "PPS in", 168, 6, 60, 8},
    {kIdcGlobalPpsIn, K::kEdit, "", 230, 4, 36, 12, kBox},
    {-1, K::kStatic, "PPS out ", 168, 20, 60, 8},
    {kIdcGlobalPpsOut, K::kEdit, "", 230, 18, 36, 12, kBox},
    {-1, K::kStatic, "PPS distributed", 168, 34, 60, 8},
    {kIdcGlobalDistributedPps, K::kEdit, "", 230, 32, 36, 12, kBox},
    {-1, K::kStatic, "Phase limit", 274, 6, 60, 8},
    {kIdcGlobalPhaseLimit, K::kEdit, "", 338, 4, 36, 12, kBox},
    {-1, K::kStatic, "Frequency limit", 274, 20, 60, 8},
    {kIdcGlobalFrequencyLimit, K::kEdit, "", 338, 18, 36, 12, kBox},
    {-1, K::kStatic, "Freq. output", 274, 34, 60, 8},
    {kIdcGlobalFrequencyOutput, K::kEdit, "", 338, 32, 36, 12, kBox},
};

// The satellite and SNR boxes are listed in matching pairs: satellite n and SNR n share the same
// first number. Each row has eight boxes after its -1 label.
constexpr CControlTemplate kGpsStatusControls[] = {
    {-1, K::kStatic, "GPS Status", 6, 5, 48, 8},
    {kIdcGpsMode, K::kEdit, "", 6, 15, 40, 12, kBox},
    {-1, K::kStatic, "Sigma", 6, 35, 48, 8},
    {kIdcGpsSigma, K::kEdit, "", 6, 45, 48, 12, kBox},
    {-1, K::kStatic, "Status", 60, 5, 72, 8},
    {kIdcGpsStatus, K::kEdit, "", 134, 3, 66, 12, kBox},
    {-1, K::kStatic, "Card", 60, 19, 72, 8},
    {kIdcGpsCard, K::kEdit, "", 134, 17, 66, 12, kBox},
    {-1, K::kStatic, "Antenna's link", 60, 33, 72, 8},
    {kIdcGpsAntenna, K::kEdit, "", 134, 31, 66, 12, kBox},
    {-1, K::kStatic, "Positionning holding", 60, 47, 72, 8},
    {kIdcGpsPositioning, K::kEdit, "", 134, 45, 66, 12, kBox},
    {-1, K::kStatic, "Battery", 60, 61, 72, 8},
    {kIdcGpsBattery, K::kEdit, "", 134, 59, 66, 12, kBox},
    {-1, K::kStatic, "Latitude", 208, 5, 40, 8},
    {kIdcGpsLatitude, K::kEdit, "", 250, 3, 80, 12, kBox},
    {-1, K::kStatic, "Longitude", 208, 19, 40, 8},
    {kIdcGpsLongitude, K::kEdit, "", 250, 17, 80, 12, kBox},
    {-1, K::kStatic, "Altitude", 208, 33, 40, 8},
    {kIdcGpsAltitude, K::kEdit, "", 250, 31, 80, 12, kBox},
    {-1, K::kStatic, "Tracking satellites", 206, 47, 58, 8},
    {kIdcGpsSatellite1, K::kEdit, "", 266, 45, 13, 12, kBox},
    {kIdcGpsSatellite2, K::kEdit, "", 280, 45, 13, 12, kBox},
    {kIdcGpsSatellite3, K::kEdit, "", 294, 45, 13, 12, kBox},
    {kIdcGpsSatellite4, K::kEdit, "", 308, 45, 13, 12, kBox},
    {kIdcGpsSatellite5, K::kEdit, "", 322, 45, 13, 12, kBox},
    {kIdcGpsSatellite6, K::kEdit, "", 336, 45, 13, 12, kBox},
    {kIdcGpsSatellite7, K::kEdit, "", 350, 45, 13, 12, kBox},
    {kIdcGpsSatellite8, K::kEdit, "", 364, 45, 13, 12, kBox},
    {-1, K::kStatic, "Satellite SNR", 206, 61, 58, 8},
    {kIdcGpsSnr1, K::kEdit, "", 266, 59, 13, 12, kBox},
    {kIdcGpsSnr2, K::kEdit, "", 280, 59, 13, 12, kBox},
    {kIdcGpsSnr3, K::kEdit, "", 294, 59, 13, 12, kBox},
    {kIdcGpsSnr4, K::kEdit, "", 308, 59, 13, 12, kBox},
    {kIdcGpsSnr5, K::kEdit, "", 322, 59, 13, 12, kBox},
    {kIdcGpsSnr6, K::kEdit, "", 336, 59, 13, 12, kBox},
    {kIdcGpsSnr7, K::kEdit, "", 350, 59, 13, 12, kBox},
    {kIdcGpsSnr8, K::kEdit, "", 364, 59, 13, 12, kBox},
};

// One read-only, multi-line, centred edit holds the message. The only button is OK with id 1, so
// the box offers no Cancel.
constexpr CControlTemplate kCommProblemControls[] = {
    {kIdcCommProblemText, K::kEdit, "", 10, 10, 173, 36,
     kCsCentre | kCsMultiLine | kCsReadOnly | kCsBorder},
    {1, K::kDefButton, "OK", 71, 56, 50, 14},
};
}  // namespace

// An empty caption with the minimize-box flag and no centre flag, unlike the pop-up dialogs in
// these files.
const CDialogTemplate kMainTemplate{kIddMain,    "",          381, 65, kDialogFont, 8,
                                    kDsCaption | kDsSysMenu | kDsMinimizeBox, kMainControls};
// The alarm page carries only the sizing-border style and an empty caption.
const CDialogTemplate kAlarmPageTemplate{kIddAlarmPage, "", 384, 54, kDialogFont, 8,
                                         kDsSizingBorder, kAlarmPageControls};
// kDsNone: the global status page takes no frame or caption style.
const CDialogTemplate kGlobalStatusTemplate{kIddGlobalStatus, "", 381, 62, kDialogFont, 8,
                                            kDsNone, kGlobalStatusControls};
// Same styles as the global status page. Its second number, 78, is larger than that page's 62.
const CDialogTemplate kGpsStatusTemplate{kIddGpsStatus, "", 381, 78, kDialogFont, 8,
                                         kDsNone, kGpsStatusControls};
// Bound to kIddCommProblem, with the same caption, system-menu and centre style as the dialogs in
// the GPS and time file.
const CDialogTemplate kCommProblemTemplate{kIddCommProblem,
                                           "Communication problem",
                                           193,
                                           78,
                                           kDialogFont,
                                           8,
                                           kDsCaption | kDsSysMenu | kDsCentre,
                                           kCommProblemControls};
