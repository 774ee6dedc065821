#include "main/AlarmLogCommands.h"

#include "main/AlarmLog.h"
#include "platform/Prompts.h"
#include "res/StringTable.h"

bool AskClearAlarms(CAlarmLog& log) {
  if (MessageBoxOf(kStrClearAlarms, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  log.Clear();  // a file that cannot be cut again is not reported; the table is empty anyway
  return true;
}

void SaveArchiveAs(CAlarmLog& log, const std::string& logFile) {
  CFileDialogRequest request;
  request.initialName = logFile;
  request.filter = "*.his";
  request.defaultExt = "his";
  request.mustExist = true;
  std::optional<std::string> path = Prompts().SaveFileName(request);
  if (!path) return;
  if (path->empty()) {
    MessageBoxOf(kStrErrorOpeningAlarms, MB_OK);
    return;
  }
  if (log.Open(*path)) log.Save();
}
