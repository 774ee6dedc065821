#include "main/AlarmLogFormat.h"

#include <cstdio>
#include <ctime>

CLocalDateTime SystemLocalTime() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string PcDateText(const CLocalDateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d  %02d:%02d:%02d", t.month, t.day,
                ((t.year % 100) + 100) % 100, t.hour, t.minute, t.second);
  return buf;
}

std::string ClockDateText(const CTimeOfDay& t) {
  // "??/??/????  ??:??:??", escaped so no compiler reads trigraphs in it.
  if (t.day == 0) return "\?\?/\?\?/\?\?\?\?  \?\?:\?\?:\?\?";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%2u/%02u/%u  %2u:%02u:%02u  ", unsigned{t.month},
                unsigned{t.day}, unsigned{t.year}, unsigned{t.hour}, unsigned{t.minute},
                unsigned{t.second});
  return buf;
}

std::string CleanField(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return text;
}

void AppendRecordLine(std::string& out, const CAlarmRecord& record) {
  for (const std::string& field : record) {
    out += field;
    out += '\t';
  }
  out += "\r\n";
}

void CAlarmLogParser::Feed(std::string_view bytes) {
  for (char c : bytes) {
    if (m_afterCr) {
      m_afterCr = false;
      if (c == '\n') continue;
    }
    switch (c) {
      case '\t':
        if (m_field < kAlarmFieldCount) m_current[m_field++] = std::move(m_text);
        m_text.clear();
        m_lineHasBytes = true;
        break;
      case '\r':
        EndLine();
        m_afterCr = true;
        break;
      case '\n':
        EndLine();
        break;
      default:
        // Past the eighth field nothing is kept, so a runaway line cannot grow the table.
        if (m_field < kAlarmFieldCount) m_text += c;
        m_lineHasBytes = true;
        break;
    }
  }
}

void CAlarmLogParser::Finish() {
  if (m_lineHasBytes) EndLine();
  m_afterCr = false;
}

void CAlarmLogParser::EndLine() {
  m_records.push_back(std::move(m_current));
  m_current = CAlarmRecord{};
  m_field = 0;
  m_text.clear();  // text after the last tab is not part of any field
  m_lineHasBytes = false;
}
