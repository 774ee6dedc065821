#pragma once
// The File menu's alarm commands, without the widgets around them: the main window disables its
// status pages before SaveArchiveAs and refreshes the alarm page after a clear.

#include <string>

class CAlarmLog;

// File -> Clear Alarms: asks first; true when the table and the file were emptied.
bool AskClearAlarms(CAlarmLog& log);
// File -> Save archive as: the save dialog (existing ".his" files only) starting at `logFile`;
// the log then continues in the chosen file, its records loaded and saved back.
void SaveArchiveAs(CAlarmLog& log, const std::string& logFile);
