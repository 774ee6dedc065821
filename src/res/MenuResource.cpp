/*
 * Defines the main window's menu and tool bar as constant tables and returns spans over them. The
 * pop-ups list their item arrays in menu-bar order, and every tool button other than the separator
 * carries a command some menu item also has, which BuildToolBar needs to find the button's action.
 */
#include "res/MenuResource.h"

namespace {
constexpr CMenuItemTemplate kFileItems[] = {
    {kCmdClearAlarms, "Clear Alarms"},
    {kCmdSaveArchive, "Save archive as"},
    {kCmdPrintArchive, "Print archive"},
    {kCmdExit, "Exit"},
};
constexpr CMenuItemTemplate kGpsItems[] = {
    {kCmdGpsMode, "&Mode"},
    {kCmdGpsPosition, "&Positionning"},
    {kCmdGpsDateHour, "&Date and hour"},
    {kCmdAntennaDelay, "&Antenna delay correction"},
};
constexpr CMenuItemTemplate kTimeItems[] = {
    {kCmdTimeReference, "&Reference"},
    {kCmdInternalDateHour, "&Internal date and Hour"},
    {kCmdLeapSecond, "Leap &second"},
};
constexpr CMenuItemTemplate kClockItems[] = {
    {kCmdReboot, "&Reboot"},
    {kCmdClockCharacteristics, "&Clock characteristics"},
    {kCmdKalman, "&Kalman Parameters"},
};
// Only items flagged kMfCheckable get a check mark; the three page items match the three checkable
// tool buttons.
constexpr CMenuItemTemplate kDisplayItems[] = {
    {kCmdShowDate, "Date", kMfCheckable},
    {kCmdShowHour, "Hour", kMfCheckable},
    {kCmdFormat, "&Format"},
    {kCmdGpsStatusPage, "&GPS status", kMfCheckable},
    {kCmdAlarmPage, "Alarms", kMfCheckable},
    {kCmdGlobalStatusPage, "Global &status", kMfCheckable},
};
constexpr CMenuItemTemplate kSetupItems[] = {
    {kCmdSerialLink, "Serial link"},
    {kCmdLoadFlash, "Load Flash"},
    {kCmdTodLinkOutput, "TOD &link output"},
    {kCmdTodEmissionPeriod, "TOD &emission period"},
    {kCmdDisciplining, "&Disciplining"},
    {kCmdAlarmLimits, "&Alarm limits"},
    {kCmdNetwork, "Network"},
};
constexpr CMenuItemTemplate kPasswordItems[] = {
    {kCmdPasswordEnter, "&Enter"},
    {kCmdPasswordModify, "&Modify"},
    {kCmdPasswordClear, "Clear"},
};
constexpr CMenuItemTemplate kHelpItems[] = {
    {kCmdHelpContents, "&Contents      F1"},
    {kCmdClockVersion, "Clock &version"},
    {kCmdAbout, "&About Calvoran"},
};

constexpr CPopupTemplate kMainMenu[] = {
    {"&File", kFileItems},         {"&GPS", kGpsItems},     {"&Time", kTimeItems},
    {"&Clock", kClockItems},       {"&Display", kDisplayItems}, {"&Setup", kSetupItems},
    {"&Password", kPasswordItems}, {"&Help", kHelpItems},
};

constexpr CToolButtonTemplate kMainToolBar[] = {
    {kCmdGlobalStatusPage, 0, "Global status", true},
    {kCmdAlarmPage, 1, "Alarms", true},
    {kCmdGpsStatusPage, 2, "GPS status", true},
    {0, -1, nullptr, false},
    {kCmdPrintArchive, 3, "Print archive", false},
    {kCmdHelpContents, 4, "Help contents", false},
};
}  // namespace

// The arrays have static storage, so these spans stay valid for the program's life.
std::span<const CPopupTemplate> MainMenuTemplate() { return kMainMenu; }
std::span<const CToolButtonTemplate> MainToolBarTemplate() { return kMainToolBar; }
