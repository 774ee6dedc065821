#pragma once
// The alarm table and its log file: Begin and End of supervision, link losses and recoveries, and
// every alarm raised or cleared in the clock's status word.
//
// Every record reaches the file when it is added (appended, then synced), so a crash or a power
// cut loses nothing the operator has seen; Save() rewrites the whole file from the table. The
// table keeps every record, however many. The file is held with no sharing while it is open: a
// second instance on the same file is refused. Only a regular file is used: a folder, device,
// pipe or socket is refused with the reason, and a file is read only up to its length.
//
// A record that cannot be written (disk full, file system read-only) stays in the table and is
// written with the next one that can; the bytes already on disk are never touched by a failed
// append. A file deleted or replaced while in use is noticed at the next record and written
// again at its path with every record. Each failure is told to the user once, with the file.
//
// User-interface thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "main/AlarmLogFormat.h"
#include "main/AlarmLogRecord.h"
#include "platform/ExclusiveFile.h"

class CAlarmLog {
 public:
  using CPcClock = std::function<CLocalDateTime()>;
  using CClockTimeSource = std::function<CTimeOfDay()>;

  explicit CAlarmLog(CPcClock pcClock = SystemLocalTime);
  ~CAlarmLog();  // releases the file; its content is already complete
  CAlarmLog(const CAlarmLog&) = delete;
  CAlarmLog& operator=(const CAlarmLog&) = delete;

  // Table and file.

  // Adds a record (tabs and line breaks in fields become blanks) and writes it to the file.
  void Add(CAlarmRecord record);
  // The same for several records, with one write and one sync.
  void AddAll(std::vector<CAlarmRecord> records);
  // Switches to another file: asks whether to save the old one (No takes it back to its content
  // at the last Open, Save or Clear), binds `path`, opens it (created when missing) and loads
  // it. On failure "Error opening alarms file" is shown, the name stays bound and the table is
  // kept.
  bool Open(const std::string& path);
  // Reads the bound file into the table; false (table unchanged) when it cannot be read.
  bool Load();
  // Rewrites the bound file from the table; false when no file is open or writing failed.
  bool Save();
  // Saves and releases the file. The name stays bound.
  void Close();
  // Empties the table and cuts the file to length 0 (reopening it when it was not open).
  bool Clear();

  std::size_t Count() const { return m_records.size(); }
  // Field j of record i; "" outside the table.
  const std::string& Field(std::size_t i, std::size_t j) const;
  const std::vector<CAlarmRecord>& Records() const { return m_records; }
  const std::string& FileName() const { return m_fileName; }
  // Changes whenever the table is replaced or emptied (Load, Clear); between two changes the
  // table only grows at its end, so a view can add the new records instead of starting over.
  std::uint64_t Generation() const { return m_generation; }
  bool IsFileOpen() const { return m_file.IsOpen(); }

  // Records of events.

  void SetClockName(std::string name) { m_clockName = std::move(name); }
  // Where the clock's last time report is read (the engine's time of day).
  void SetClockTimeSource(CClockTimeSource source) { m_clockTime = std::move(source); }

  // The clock date text of the last time report.
  std::string FormatClockDate() const;
  // A record made now: PC date, clock date, `alarmDisappear`, the reference letter (none before
  // the first time report), `type`, `urgency`, `id`, the clock name.
  void LogEvent(std::string_view alarmDisappear, std::string_view type, std::string_view urgency,
                std::string_view id);
  // Compares a status word with the previous one and logs every watched alarm that changed, in
  // table order. True when a record was added.
  bool DetectAlarms(std::uint32_t statusWord);
  void LogBegin();
  void LogEnd();
  void LogLinkLost();
  void LogLinkRestored();

 private:
  CTimeOfDay ClockTime() const;
  CAlarmRecord MakeRecord(std::string_view alarmDisappear, std::string_view type,
                          std::string_view urgency, std::string_view id) const;
  bool WriteAll();      // the whole table from offset 0, cut to its length, synced
  void TakeBackUnsaved();  // the file back to its length at the last Open or Save
  // Appends the records not on disk yet after the bytes already there; a failed append is cut
  // off again, so what was on disk stays as it was. True when every record is on disk.
  bool AppendPending();
  // The file was deleted or replaced while open: writes it again at its path with every record.
  bool WriteAgainAtPath();
  // Tells the user once per failure (until a write succeeds again) which file and why.
  void ReportWriteFailure(unsigned stringId, int error);

  std::vector<CAlarmRecord> m_records;
  std::uint64_t m_generation = 0;
  std::string m_fileName;
  CExclusiveFile m_file;
  std::uint64_t m_fileLength = 0;   // bytes of the file the table accounts for
  std::uint64_t m_savedLength = 0;  // file length at the last Load, Save or Clear
  bool m_endsAtLineEnd = true;      // false when the file's last line has no line end
  bool m_fileInSync = true;         // false after a failed rewrite: the next Add rewrites all
  std::size_t m_recordsOnDisk = 0;  // the first records of the table that are in the file
  bool m_fileLost = false;          // the open file vanished and could not be made again
  bool m_failureShown = false;      // the user was told about the current write failure

  CPcClock m_pcClock;
  CClockTimeSource m_clockTime;
  std::string m_clockName;
  // One main window per run, so the previous word lives with its log; 0 at start and never reset,
  // not on link loss nor on Clear.
  std::uint32_t m_previousStatus = 0;
};
