/*
 * Names the control ids of the main window, its alarm, global status and GPS status pages, and the
 * communication problem box. Ids are per dialog template, so the pages reuse the main window's
 * numbers: 1001 is both kIdcMainGpsLed and kIdcGlobalFrequencyLimit.
 */
#pragma once
// Control ids of the main window, its pages and the Communication problem box.

// Main window.
inline constexpr int kIdcMainGpsLed = 1001;
inline constexpr int kIdcMainAlarmLed = 1002;
inline constexpr int kIdcMainLinkLed = 1003;
inline constexpr int kIdcMainTodDisplay = 1154;
inline constexpr int kIdcMainLogo = 1000;
// The labels are not in LED order: GPS is 1007 while alarm and link are 1005 and 1006.
inline constexpr int kIdcMainGpsLabel = 1007;
inline constexpr int kIdcMainAlarmLabel = 1005;
inline constexpr int kIdcMainLinkLabel = 1006;

// Alarm page.
inline constexpr int kIdcAlarmPageList = 1027;

// Global status page.
inline constexpr int kIdcGlobalFrequencyLimit = 1001;
inline constexpr int kIdcGlobalInternalFrequency = 1015;
inline constexpr int kIdcGlobalFunctioning = 1016;
inline constexpr int kIdcGlobalPpsIn = 1017;
inline constexpr int kIdcGlobalDistributedPps = 1019;
inline constexpr int kIdcGlobalPhaseLimit = 1020;
inline constexpr int kIdcGlobalFrequencyOutput = 1022;
inline constexpr int kIdcGlobalGpsLink = 1024;
inline constexpr int kIdcGlobalSynchronisation = 1025;
inline constexpr int kIdcGlobalPpsOut = 1028;
inline constexpr int kIdcGlobalTitle = 1127;

// GPS status page.
inline constexpr int kIdcGpsLatitude = 1034;
inline constexpr int kIdcGpsLongitude = 1035;
inline constexpr int kIdcGpsAltitude = 1036;
inline constexpr int kIdcGpsStatus = 1037;
inline constexpr int kIdcGpsCard = 1038;
inline constexpr int kIdcGpsAntenna = 1040;
inline constexpr int kIdcGpsMode = 1041;
inline constexpr int kIdcGpsBattery = 1042;
inline constexpr int kIdcGpsSigma = 1043;
inline constexpr int kIdcGpsPositioning = 1047;
// The satellite ids are neither contiguous nor ascending (1044, then 1048 to 1051, then 1053
// before 1052), so the n-th field cannot be found by adding to kIdcGpsSatellite1.
inline constexpr int kIdcGpsSatellite1 = 1044;
inline constexpr int kIdcGpsSatellite2 = 1048;
inline constexpr int kIdcGpsSatellite3 = 1049;
inline constexpr int kIdcGpsSatellite4 = 1050;
inline constexpr int kIdcGpsSatellite5 = 1051;
inline constexpr int kIdcGpsSatellite6 = 1053;
inline constexpr int kIdcGpsSatellite7 = 1052;
inline constexpr int kIdcGpsSatellite8 = 1054;
// The SNR ids fill 1056 to 1063 but swap the sixth and seventh, 1062 and 1061.
inline constexpr int kIdcGpsSnr1 = 1056;
inline constexpr int kIdcGpsSnr2 = 1057;
inline constexpr int kIdcGpsSnr3 = 1058;
inline constexpr int kIdcGpsSnr4 = 1059;
inline constexpr int kIdcGpsSnr5 = 1060;
inline constexpr int kIdcGpsSnr6 = 1062;
inline constexpr int kIdcGpsSnr7 = 1061;
inline constexpr int kIdcGpsSnr8 = 1063;

// Communication problem.
inline constexpr int kIdcCommProblemText = 1238;
