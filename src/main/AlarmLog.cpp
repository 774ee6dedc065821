#include "main/AlarmLog.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/Prompts.h"
#include "res/StringTable.h"

namespace {
constexpr unsigned kFileFlags = CExclusiveFile::kRead | CExclusiveFile::kWrite |
                                CExclusiveFile::kCreate | CExclusiveFile::kRegularOnly;

std::string SystemText(int error) { return error != 0 ? std::strerror(error) : "I/O error"; }

// Why a file could not be opened, in the user's words.
std::string OpenFailureReason(const CExclusiveFile& file) {
  switch (file.RefusedType()) {
    case S_IFDIR: return std::string(LoadString(kStrIsFolder));
    case S_IFCHR:
    case S_IFBLK: return std::string(LoadString(kStrIsDevice));
    case S_IFIFO: return std::string(LoadString(kStrIsPipe));
    case S_IFSOCK: return std::string(LoadString(kStrIsSocket));
    default: break;
  }
  if (file.LastError() == EWOULDBLOCK) return std::string(LoadString(kStrHeldByAnother));
  return SystemText(file.LastError());
}
constexpr std::size_t kReadChunk = 64 * 1024;
}  // namespace

CAlarmLog::CAlarmLog(CPcClock pcClock) : m_pcClock(std::move(pcClock)) {
  if (!m_pcClock) m_pcClock = SystemLocalTime;
}

CAlarmLog::~CAlarmLog() = default;

const std::string& CAlarmLog::Field(std::size_t i, std::size_t j) const {
  static const std::string kEmpty;
  if (i >= m_records.size() || j >= kAlarmFieldCount) return kEmpty;
  return m_records[i][j];
}

void CAlarmLog::Add(CAlarmRecord record) {
  std::vector<CAlarmRecord> one;
  one.push_back(std::move(record));
  AddAll(std::move(one));
}

void CAlarmLog::AddAll(std::vector<CAlarmRecord> records) {
  if (records.empty()) return;
  for (CAlarmRecord& record : records) {
    for (std::string& field : record) field = CleanField(std::move(field));
    m_records.push_back(std::move(record));
  }
  if (m_fileLost || (m_file.IsOpen() && !m_file.StillAtPath())) {
    if (WriteAgainAtPath()) {
      m_failureShown = false;
      ReportWriteFailure(kStrAlarmsWrittenAgain, 0);
      m_failureShown = false;  // that was news, not a failure that lasts
    }
    return;
  }
  if (!m_file.IsOpen()) return;
  if (!m_fileInSync ? WriteAll() : AppendPending()) {
    m_failureShown = false;
  } else {
    ReportWriteFailure(kStrAlarmsCannotWrite, m_file.LastError());
  }
}

bool CAlarmLog::AppendPending() {
  std::string lines;
  if (!m_endsAtLineEnd) lines = "\r\n";  // a cut last line must not swallow these records
  for (std::size_t i = m_recordsOnDisk; i < m_records.size(); ++i)
    AppendRecordLine(lines, m_records[i]);
  if (m_file.WriteAt(m_fileLength, lines) && m_file.Sync()) {
    m_fileLength += lines.size();
    m_endsAtLineEnd = true;
    m_recordsOnDisk = m_records.size();
    return true;
  }
  // Part of the lines may have reached the disk: cut them off, so the file keeps only whole
  // records and the next append starts where this one did. LastError() keeps the write's error
  // unless the cut fails too.
  if (m_file.Truncate(m_fileLength)) m_file.Sync();
  return false;
}

bool CAlarmLog::WriteAgainAtPath() {
  m_file.Close();
  if (!m_file.Open(m_fileName, kFileFlags)) {
    m_fileLost = true;
    ReportWriteFailure(kStrAlarmsCannotRecreate, m_file.LastError());
    return false;
  }
  m_fileLost = false;
  if (!WriteAll()) {
    ReportWriteFailure(kStrAlarmsCannotWrite, m_file.LastError());
    return false;
  }
  return true;
}

void CAlarmLog::ReportWriteFailure(unsigned stringId, int error) {
  if (m_failureShown) return;
  // Set first: the box runs a loop in which more records can come.
  m_failureShown = true;
  Prompts().MessageBox(FormatString(stringId, m_fileName, SystemText(error)), {},
                       MB_OK | MB_ICONWARNING);
}

bool CAlarmLog::Open(const std::string& path) {
  if (!m_fileName.empty()) {
    int answer = MessageBoxOf(kStrSaveOldAlarmsFile, MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES)
      Save();
    else
      TakeBackUnsaved();
    m_file.Close();
  }
  m_fileName = path;
  m_fileLost = false;
  m_failureShown = false;
  std::string reason;
  if (!m_file.Open(path, kFileFlags)) {
    reason = OpenFailureReason(m_file);
  } else if (Load()) {
    return true;
  } else {
    reason = SystemText(m_file.LastError());
  }
  // A file that cannot be read is let go: writing to it would overwrite what was not read.
  m_file.Close();
  Prompts().MessageBox(std::string(LoadString(kStrErrorOpeningAlarms)) + "\n" +
                           FormatString(kStrNameAndReason, path, reason),
                       {}, MB_OK);
  return false;
}

bool CAlarmLog::Load() {
  if (!m_file.IsOpen()) return false;
  CAlarmLogParser parser;
  std::string chunk(kReadChunk, '\0');
  std::uint64_t position = 0;
  char last = '\n';
  // Read up to the length the file has now: a file that grows while being read (or anything
  // that is not a file) cannot keep the reading going.
  const std::int64_t size = m_file.Size();
  if (size < 0) return false;
  const auto length = static_cast<std::uint64_t>(size);
  while (position < length) {
    const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), length - position));
    long n = m_file.ReadAt(position, chunk.data(), want);
    if (n < 0) return false;
    if (n == 0) break;
    parser.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
    position += static_cast<std::uint64_t>(n);
    last = chunk[static_cast<std::size_t>(n) - 1];
  }
  parser.Finish();
  m_records = std::move(parser.Records());
  ++m_generation;
  m_recordsOnDisk = m_records.size();
  m_fileLength = m_savedLength = position;
  m_endsAtLineEnd = last == '\n' || last == '\r';
  m_fileInSync = true;
  return true;
}

bool CAlarmLog::Save() {
  if (m_fileName.empty() || !m_file.IsOpen()) return false;
  if (!WriteAll()) return false;
  m_savedLength = m_fileLength;
  return true;
}

bool CAlarmLog::WriteAll() {
  std::string text;
  for (const CAlarmRecord& record : m_records) AppendRecordLine(text, record);
  // Cut after writing, not before: whatever happens, the records are on disk first. The cut
  // removes only bytes the table does not account for (a line past the format, a torn write).
  m_fileInSync = m_file.WriteAt(0, text) && m_file.Truncate(text.size()) && m_file.Sync();
  if (m_fileInSync) {
    m_fileLength = text.size();
    m_endsAtLineEnd = true;
    m_recordsOnDisk = m_records.size();
  }
  return m_fileInSync;
}

void CAlarmLog::TakeBackUnsaved() {
  if (m_file.IsOpen() && m_fileLength > m_savedLength) {
    if (m_file.Truncate(m_savedLength)) m_file.Sync();
  }
}

void CAlarmLog::Close() {
  if (m_fileName.empty()) return;
  Save();
  m_file.Close();
}

bool CAlarmLog::Clear() {
  m_records.clear();
  ++m_generation;
  m_recordsOnDisk = 0;
  m_fileLength = m_savedLength = 0;
  m_endsAtLineEnd = true;
  if (m_fileName.empty()) return true;
  // The lock is kept while cutting, so no other instance can take the file in between.
  bool done = m_file.IsOpen()
                  ? m_file.Truncate(0) && m_file.Sync()
                  : m_file.Open(m_fileName, kFileFlags | CExclusiveFile::kTruncate);
  m_fileInSync = done;
  return done;
}
