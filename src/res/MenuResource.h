#pragma once
// Menu 143 of the main window and tool bar 131, as data. The ids are the commands the main window
// handles; the tool-bar buttons send the commands of their menu items.

#include <cstdint>
#include <span>

enum : unsigned {
  kCmdShowDate = 32775,
  kCmdShowHour = 32776,
  kCmdFormat = 32777,
  kCmdGpsStatusPage = 32778,
  kCmdAlarmPage = 32779,
  kCmdGlobalStatusPage = 32780,
  kCmdGpsPosition = 32784,
  kCmdGpsDateHour = 32785,
  kCmdClockCharacteristics = 32786,
  kCmdNetwork = 32787,
  kCmdKalman = 32788,
  kCmdInternalDateHour = 32791,
  kCmdClearAlarms = 32793,
  kCmdLoadFlash = 32794,
  kCmdClockVersion = 32804,
  kCmdLeapSecond = 32819,
  kCmdTodEmissionPeriod = 32823,
  kCmdAntennaDelay = 32836,
  kCmdAlarmLimits = 32837,
  kCmdSerialLink = 32843,
  kCmdSaveArchive = 32847,
  kCmdPrintArchive = 32848,
  kCmdDisciplining = 32855,
  kCmdGpsMode = 32856,
  kCmdTimeReference = 32857,
  kCmdPasswordEnter = 32860,
  kCmdPasswordModify = 32863,
  kCmdPasswordClear = 32864,
  kCmdReboot = 32866,
  kCmdHelpContents = 32867,
  kCmdAbout = 32868,
  kCmdTodLinkOutput = 32870,
  kCmdExit = 57665,
};

enum : std::uint32_t {
  kMfNone = 0,
  kMfCheckable = 1u << 0,  // the item carries a check mark
};

struct CMenuItemTemplate {
  unsigned id;
  const char* text;  // '&' marks the mnemonic
  std::uint32_t flags = kMfNone;
};

struct CPopupTemplate {
  const char* title;
  std::span<const CMenuItemTemplate> items;
};

// Menu 143: the eight pop-ups in menu-bar order.
std::span<const CPopupTemplate> MainMenuTemplate();

struct CToolButtonTemplate {
  unsigned id;        // 0 for a separator
  int image;          // index of the 16 x 15 image in bitmap 131
  const char* tip;    // tool tip
  bool checkable;     // shown pressed while its page is shown
};

// Tool bar 131, left to right.
std::span<const CToolButtonTemplate> MainToolBarTemplate();
