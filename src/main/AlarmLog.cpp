#include "main/AlarmLog.h"

#include <utility>

#include "platform/Prompts.h"
#include "res/StringTable.h"

namespace {
constexpr unsigned kStrSaveOldAlarmsFile = 112;  // "Do you want to save the old alarms file ?"
constexpr unsigned kStrErrorOpeningAlarms = 113;  // "Error opening alarms file"
constexpr unsigned kFileFlags = CExclusiveFile::kRead | CExclusiveFile::kWrite |
                                CExclusiveFile::kCreate;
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
  std::string lines;
  if (!m_endsAtLineEnd) lines = "\r\n";  // a cut last line must not swallow these records
  for (CAlarmRecord& record : records) {
    for (std::string& field : record) field = CleanField(std::move(field));
    AppendRecordLine(lines, record);
    m_records.push_back(std::move(record));
  }
  if (!m_file.IsOpen()) return;
  if (!m_fileInSync) {
    WriteAll();
    return;
  }
  if (m_file.WriteAt(m_fileLength, lines) && m_file.Sync()) {
    m_fileLength += lines.size();
    m_endsAtLineEnd = true;
  } else {
    // Part of the lines may be on disk: the next Add or Save rewrites the file from the table.
    m_fileInSync = false;
  }
}

bool CAlarmLog::Open(const std::string& path) {
  if (!m_fileName.empty()) {
    int answer = Prompts().MessageBox(std::string(LoadString(kStrSaveOldAlarmsFile)), {},
                                      MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES)
      Save();
    else
      TakeBackUnsaved();
    m_file.Close();
  }
  m_fileName = path;
  if (m_file.Open(path, kFileFlags) && Load()) return true;
  // A file that cannot be read is let go: writing to it would overwrite what was not read.
  m_file.Close();
  Prompts().MessageBox(std::string(LoadString(kStrErrorOpeningAlarms)), {}, MB_OK);
  return false;
}

bool CAlarmLog::Load() {
  if (!m_file.IsOpen()) return false;
  CAlarmLogParser parser;
  std::string chunk(kReadChunk, '\0');
  std::uint64_t position = 0;
  char last = '\n';
  for (;;) {
    long n = m_file.ReadAt(position, chunk.data(), chunk.size());
    if (n < 0) return false;
    if (n == 0) break;
    parser.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
    position += static_cast<std::uint64_t>(n);
    last = chunk[static_cast<std::size_t>(n) - 1];
  }
  parser.Finish();
  m_records = std::move(parser.Records());
  ++m_generation;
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
