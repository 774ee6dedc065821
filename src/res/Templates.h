#pragma once
// The dialog templates of the program, by resource id.

#include "res/DialogTemplate.h"

enum : unsigned {
  kIddMain = 102,
  kIddTodPeriod = 103,
  kIddAlarmLimits = 108,
  kIddReboot = 110,
  kIddSetupComPort = 115,
  kIddAlarmPage = 116,
  kIddGlobalStatus = 118,
  kIddAbout = 122,
  kIddTodOutput = 124,
  kIddDisciplining = 125,
  kIddEnterPassword = 129,
  kIddGpsStatus = 142,
  kIddVersion = 144,
  kIddClockCharacteristics = 146,
  kIddKalman = 148,
  kIddNetwork = 149,
  kIddProfileBox = 150,
  kIddManageProfile = 152,
  kIddEditProfile = 153,
  kIddHelp = 154,
  kIddCreatePassword = 1538,
  kIddModifyPassword = 1539,
  kIddCommProblem = 1540,
};

// The template with that id, or null when the program has none.
const CDialogTemplate* FindTemplate(unsigned id);
// Every template, for checks that walk them all.
std::span<const CDialogTemplate* const> AllTemplates();

// Templates of each group, defined beside their data.
extern const CDialogTemplate kMainTemplate, kAlarmPageTemplate, kGlobalStatusTemplate,
    kGpsStatusTemplate, kCommProblemTemplate;
extern const CDialogTemplate kProfileBoxTemplate, kManageProfileTemplate, kEditProfileTemplate,
    kSetupComPortTemplate, kHelpTemplate, kAboutTemplate;
extern const CDialogTemplate kEnterPasswordTemplate, kCreatePasswordTemplate,
    kModifyPasswordTemplate, kTodOutputTemplate, kTodPeriodTemplate, kDiscipliningTemplate,
    kAlarmLimitsTemplate;
extern const CDialogTemplate kVersionTemplate, kRebootTemplate, kClockCharacteristicsTemplate,
    kKalmanTemplate, kNetworkTemplate;
