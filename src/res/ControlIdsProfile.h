#pragma once
// Control ids of the Profile Box, the profile management dialogs, Setup COM port, Help and About.

#include "res/MenuResource.h"

// Profile Box.
inline constexpr int kIdcProfileBoxTitle = 1251;
inline constexpr int kIdcProfileBoxList = 1240;
inline constexpr int kIdcProfileBoxManage = 1239;
inline constexpr int kIdcProfileBoxHelp = kCmdHelpContents;  // the Help menu's command
inline constexpr int kIdcProfileBoxPrompt = 1242;
inline constexpr int kIdcProfileBoxListLabel = 1250;

// Manage Profile.
inline constexpr int kIdcManageList = 1246;
inline constexpr int kIdcManageNew = 1243;
inline constexpr int kIdcManageChange = 1244;
inline constexpr int kIdcManageDelete = 1245;
inline constexpr int kIdcManageIntro1 = 1257;
inline constexpr int kIdcManageIntro2 = 1259;
inline constexpr int kIdcManageIntro3 = 1258;

// Edit Profile.
inline constexpr int kIdcEditProfileName = 1251;
inline constexpr int kIdcEditProfilePort = 1078;
inline constexpr int kIdcEditProfilePortSettings = 1254;  // "..." beside the port
inline constexpr int kIdcEditProfileLogFile = 1248;
inline constexpr int kIdcEditProfileChooseLogFile = 1249;  // "..." beside the log file
inline constexpr int kIdcEditProfileClockName = 1253;
inline constexpr int kIdcEditProfileTarget = 1079;
inline constexpr int kIdcEditProfileIntro = 1260;
inline constexpr int kIdcEditProfileNameLabel = 1250;
inline constexpr int kIdcEditProfilePortLabel = 1058;
inline constexpr int kIdcEditProfileLogFileLabel = 1247;
inline constexpr int kIdcEditProfileClockNameLabel = 1252;
inline constexpr int kIdcEditProfileTargetLabel = 1255;

// Setup COM port.
inline constexpr int kIdcComPortPort = 1078;
inline constexpr int kIdcComPortParity = 1079;
inline constexpr int kIdcComPortData = 1080;
inline constexpr int kIdcComPortStop = 1081;
inline constexpr int kIdcComPortSpeed = 1082;

// Help.
inline constexpr int kIdcHelpText = 1390;

// About.
inline constexpr int kIdcAboutVersion = 1054;
inline constexpr int kIdcAboutDescription = 1053;
