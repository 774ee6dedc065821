#pragma once
// The dialog templates of the program, by resource id.

#include "res/DialogTemplate.h"

enum : unsigned {
  kIddMain = 102,
  kIddTodPeriod = 103,
  kIddAlarmLimits = 108,
  kIddDateFormat = 109,
  kIddReboot = 110,
  kIddLeapSecond = 112,
  kIddInternalDateHour = 113,
  kIddSetupComPort = 115,
  kIddAlarmPage = 116,
  kIddGlobalStatus = 118,
  kIddGpsDateHour = 120,
  kIddAntennaPosition = 121,
  kIddAbout = 122,
  kIddAntennaDelay = 123,
  kIddTodOutput = 124,
  kIddDisciplining = 125,
  kIddTimeReference = 126,
  kIddGpsMode = 127,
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
  kIddDownload = 1541,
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
extern const CDialogTemplate kDownloadTemplate;
extern const CDialogTemplate kGpsModeTemplate, kAntennaPositionTemplate, kGpsDateHourTemplate,
    kAntennaDelayTemplate, kTimeReferenceTemplate, kInternalDateHourTemplate, kLeapSecondTemplate,
    kDateFormatTemplate;
extern const CDialogTemplate kVersionTemplate, kRebootTemplate, kClockCharacteristicsTemplate,
    kKalmanTemplate, kNetworkTemplate;
