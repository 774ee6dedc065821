// Feeds arbitrary bytes to the alarm log reader, directly and through a real file, and checks
// that nothing crashes and that what was read survives appending and saving unchanged.
// An input starting with '*' is repeated up to 4 KiB: files of thousands of lines.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "main/AlarmLog.h"
#include "main/AlarmLogFormat.h"

namespace {

std::vector<CAlarmRecord> Parse(std::string_view bytes, std::size_t split) {
  CAlarmLogParser parser;
  parser.Feed(bytes.substr(0, split));
  parser.Feed(bytes.substr(split));
  parser.Finish();
  return std::move(parser.Records());
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

std::string ScratchPath() {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/calvoran-fuzz-alarmlog-" + std::to_string(getpid()) + ".his";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!bytes.empty() && bytes[0] == '*') {
    const std::string unit = bytes.substr(1);
    bytes.clear();
    while (!unit.empty() && bytes.size() < (1u << 12)) bytes += unit;
  }

  // Reading in pieces gives the same table as reading at once.
  const std::vector<CAlarmRecord> records = Parse(bytes, 0);
  Check(Parse(bytes, size ? data[size - 1] % (bytes.size() + 1) : 0) == records);

  // What was read, written in the file format, reads back the same.
  std::string normal;
  for (const CAlarmRecord& r : records) AppendRecordLine(normal, r);
  Check(Parse(normal, normal.size() / 2) == records);

  // Through the file: open, append one record, look at the file as a crash would leave it,
  // then save and read again.
  static const std::string path = ScratchPath();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  } else {
    return 0;
  }
  CAlarmRecord added;
  added[kFieldAlarmType] = "Gps card";
  std::vector<CAlarmRecord> expected = records;
  expected.push_back(added);
  {
    CAlarmLog log([] { return CLocalDateTime{}; });
    if (!log.Open(path)) return 0;
    Check(log.Records() == records);
    log.Add(added);
    {
      CAlarmLogParser parser;
      std::string onDisk;
      if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) onDisk.append(buf, n);
        std::fclose(f);
      }
      parser.Feed(onDisk);
      parser.Finish();
      Check(parser.Records() == expected);
    }
    log.Close();
  }
  CAlarmLog again([] { return CLocalDateTime{}; });
  Check(again.Open(path) && again.Records() == expected);
  again.Close();
  unlink(path.c_str());
  return 0;
}
