#pragma once
// The alarm log file's text and the date texts of a record.
//
// A line is the eight fields, each followed by a tab, then CR LF. Reading is lenient, because the
// file may have been cut by a crash or edited by hand: a lone LF also ends a line, a last line
// without a line end still counts, fields past the eighth and text after a line's last tab are
// dropped. A CR is followed by at most one LF that belongs to it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/TreatData.h"  // CTimeOfDay
#include "main/AlarmLogRecord.h"

// The PC's local date and time, as the injected clock gives it.
struct CLocalDateTime {
  int year = 2000;  // four digits
  int month = 1;    // 1..12
  int day = 1;
  int hour = 0;  // 0..23
  int minute = 0;
  int second = 0;
};

// Now, in the PC's time zone.
CLocalDateTime SystemLocalTime();

// "MM/DD/YY  HH:MM:SS", every number on two digits.
std::string PcDateText(const CLocalDateTime& t);
// The clock's date of the last time report: " M/DD/YYYY   H:MM:SS  " (blank-padded month and
// hour, two trailing blanks), or "??/??/????  ??:??:??" while no report came (day 0).
std::string ClockDateText(const CTimeOfDay& t);

// Tabs and line breaks would split a record in the file; they become blanks.
std::string CleanField(std::string text);

// Appends one record's line, CR LF included.
void AppendRecordLine(std::string& out, const CAlarmRecord& record);

// Turns file bytes into records; bytes may come in pieces of any size.
class CAlarmLogParser {
 public:
  void Feed(std::string_view bytes);
  // The end of the file: a last line that has any byte counts.
  void Finish();
  std::vector<CAlarmRecord>& Records() { return m_records; }

 private:
  void EndLine();

  std::vector<CAlarmRecord> m_records;
  CAlarmRecord m_current;
  std::size_t m_field = 0;
  std::string m_text;
  bool m_lineHasBytes = false;
  bool m_afterCr = false;
};
