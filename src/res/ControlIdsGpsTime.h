/*
 * Names the control ids of the GPS mode, position, GPS date and hour, antenna delay, time
 * reference, internal date and hour, leap second and date format dialogs. Ids are per dialog, so
 * numbers repeat across these groups without clashing.
 */
#pragma once
// Control ids of the GPS and time settings dialogs.

// GPS mode.
inline constexpr int kIdcGpsModeMobile = 1086;
inline constexpr int kIdcGpsModeManual = 1087;
inline constexpr int kIdcGpsModeAutomatic = 1088;

// Antenna's position.
inline constexpr int kIdcPositionLatitudeDegrees = 1031;
inline constexpr int kIdcPositionLatitudeMinutes = 1041;
inline constexpr int kIdcPositionLatitudeSeconds = 1042;
inline constexpr int kIdcPositionLatitudeMillis = 1043;
// North and South, like East and West below, are the hemisphere choices; each coordinate is
// entered in four fields, from degrees down to the Millis part.
inline constexpr int kIdcPositionNorth = 1033;
inline constexpr int kIdcPositionSouth = 1034;
inline constexpr int kIdcPositionLongitudeDegrees = 1032;
inline constexpr int kIdcPositionLongitudeMinutes = 1044;
inline constexpr int kIdcPositionLongitudeSeconds = 1045;
inline constexpr int kIdcPositionLongitudeMillis = 1046;
inline constexpr int kIdcPositionEast = 1035;
inline constexpr int kIdcPositionWest = 1036;
inline constexpr int kIdcPositionAltitude = 1038;

// GPS date and hour.
inline constexpr int kIdcGpsDateDay = 1108;
inline constexpr int kIdcGpsDateMonth = 1109;
inline constexpr int kIdcGpsDateYear = 1110;
inline constexpr int kIdcGpsDateSpin = 1156;
inline constexpr int kIdcGpsDateHour = 1105;
inline constexpr int kIdcGpsDateMinute = 1106;
inline constexpr int kIdcGpsDateSecond = 1107;
inline constexpr int kIdcGpsDateHourSpin = 1157;

// Antenna delay correction.
inline constexpr int kIdcAntennaDelay = 1005;

// Clock time reference.
inline constexpr int kIdcTimeRefGps = 1081;
inline constexpr int kIdcTimeRefUtc = 1082;
inline constexpr int kIdcTimeRefLocal = 1083;
inline constexpr int kIdcTimeRefPlus = 1094;
inline constexpr int kIdcTimeRefMinus = 1097;
inline constexpr int kIdcTimeRefHours = 1091;
// 1157 is also kIdcGpsDateHourSpin, and 1158 also kIdcLeapSecondMarch, which belong to other
// dialogs.
inline constexpr int kIdcTimeRefHoursSpin = 1157;
inline constexpr int kIdcTimeRefMinutes = 1099;
inline constexpr int kIdcTimeRefMinutesSpin = 1158;
inline constexpr int kIdcTimeRefNone = 1084;
inline constexpr int kIdcTimeRefManual = 1085;

// Internal date and hour.
inline constexpr int kIdcInternalDateDay = 1100;
inline constexpr int kIdcInternalDateMonth = 1101;
inline constexpr int kIdcInternalDateYear = 1102;
// Hour and second reuse 1097 and 1099, the ids of the time reference's minus and minutes controls
// in another dialog.
inline constexpr int kIdcInternalDateHour = 1097;
inline constexpr int kIdcInternalDateMinute = 1098;
inline constexpr int kIdcInternalDateSecond = 1099;

// Leap second.
inline constexpr int kIdcLeapSecondProgramming = 1023;
inline constexpr int kIdcLeapSecondCancellation = 1024;
inline constexpr int kIdcLeapSecondPositive = 1021;
inline constexpr int kIdcLeapSecondNegative = 1022;
// The four months take consecutive ids 1158 to 1161 in calendar order.
inline constexpr int kIdcLeapSecondMarch = 1158;
inline constexpr int kIdcLeapSecondJune = 1159;
inline constexpr int kIdcLeapSecondSeptember = 1160;
inline constexpr int kIdcLeapSecondDecember = 1161;

// Date and hour format.
inline constexpr int kIdcDateFormatDmy = 1015;
inline constexpr int kIdcDateFormatMdy = 1016;
inline constexpr int kIdcDateFormatDayOfYear = 1017;
inline constexpr int kIdcDateFormatMjd = 1018;
inline constexpr int kIdcDateFormatMjdDay = 1020;  // "MJD integer part h:m:s"
