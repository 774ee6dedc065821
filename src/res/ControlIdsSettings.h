#pragma once
// Control ids of the password dialogs and the TOD, disciplining and alarm limit settings.

// Enter password.
inline constexpr int kIdcEnterPasswordEdit = 1007;

// Create password.
inline constexpr int kIdcCreatePasswordPrompt = 1099;
inline constexpr int kIdcCreatePasswordEdit = 1145;

// Modify Password.
inline constexpr int kIdcModifyPasswordPrompt = 1232;
inline constexpr int kIdcModifyPasswordEdit = 1148;

// TOD link output.
inline constexpr int kIdcTodOutputMessage = 1080;
inline constexpr int kIdcTodOutputDiagnostic = 1085;

// TOD emission period.
inline constexpr int kIdcTodPeriodSeconds = 1000;

// Disciplining.
inline constexpr int kIdcDiscipliningForcedKeeping = 1083;
inline constexpr int kIdcDiscipliningAuthorised = 1084;

// Alarm limits.
inline constexpr int kIdcAlarmLimitsPhase = 1010;
inline constexpr int kIdcAlarmLimitsSquelch = 1077;
inline constexpr int kIdcAlarmLimitsFrequency = 1158;
