#pragma once
// A record from its fields in order, the fields not given empty; and its line in the log file.

#include <initializer_list>
#include <string>

#include "main/AlarmLogFormat.h"
#include "main/AlarmLogRecord.h"

inline CAlarmRecord Rec(std::initializer_list<std::string> fields) {
  CAlarmRecord r;
  std::size_t i = 0;
  for (const std::string& f : fields) r[i++] = f;
  return r;
}

inline std::string Line(const CAlarmRecord& r) {
  std::string s;
  AppendRecordLine(s, r);
  return s;
}
