// The alarm log when its file misbehaves: a write that fails (a full disk, played by the file
// size limit), a file deleted or replaced while in use, paths that are no regular file. Records
// are never lost from the table, bytes already on disk are never damaged, the user is told once.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>
#include <filesystem>
#include <string>

#include "support/AlarmRecordMaker.h"
#include "support/TempDir.h"
#include "main/AlarmLog.h"
#include "platform/Prompts.h"

namespace {
// A Gps card alarm whose first field is `first`.
CAlarmRecord Rec(const std::string& first) {
  CAlarmRecord r = ::Rec({first});
  r[kFieldAlarmType] = "Gps card";
  return r;
}

// Writes past `bytes` of any file fail with EFBIG while it lives, as on a full disk.
class CFileSizeLimit {
 public:
  explicit CFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_saved);
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~CFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_handler);
  }

 private:
  rlimit m_saved{};
  void (*m_handler)(int) = SIG_DFL;
};

class AlarmLogFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.Valid()); }
  CTempDir dir;
  CScriptedPrompts prompts;
};
}  // namespace

TEST_F(AlarmLogFaultsTest, FailedWritesKeepTheRecordsAndTheFileAndCatchUpLater) {
  const std::string path = dir.File("log.his");
  WriteBytes(path, Line(Rec("old")));
  CAlarmLog log;
  ASSERT_TRUE(log.Open(path));
  const std::string before = ReadBytes(path);
  {
    // Room for part of one more line: the torn part is cut off again.
    CFileSizeLimit full(before.size() + 5);
    log.Add(Rec("one"));
    log.Add(Rec("two"));
    log.AddAll({Rec("three"), Rec("four")});
  }
  ASSERT_EQ(prompts.shown.size(), 1u);  // told once, not per record
  EXPECT_EQ(prompts.shown[0].text,
            "The alarms file " + path + " cannot be written (File too large). The alarms are "
            "kept and will be written to it as soon as it can be written again.");
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(log.Count(), 5u);

  // Room again: the next record brings every waiting one, in order, after the old ones.
  log.Add(Rec("five"));
  EXPECT_EQ(ReadBytes(path), before + Line(Rec("one")) + Line(Rec("two")) +
                                 Line(Rec("three")) + Line(Rec("four")) + Line(Rec("five")));
  EXPECT_EQ(prompts.shown.size(), 1u);

  // A later failure is a new one, told again.
  {
    CFileSizeLimit full(ReadBytes(path).size());
    log.Add(Rec("six"));
  }
  EXPECT_EQ(prompts.shown.size(), 2u);
}

TEST_F(AlarmLogFaultsTest, FileDeletedOrReplacedWhileInUseIsWrittenAgainWithEveryRecord) {
  struct CCase {
    const char* legend;
    void (*fault)(const std::string& path);
  };
  const CCase cases[] = {
      {"deleted", [](const std::string& path) { std::filesystem::remove(path); }},
      {"renamed away", [](const std::string& path) { std::filesystem::rename(path, path + ".old"); }},
      {"replaced by another file",
       [](const std::string& path) {
         std::filesystem::remove(path);
         WriteBytes(path, "");
       }},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.legend);
    const std::string path = dir.File(std::string(c.legend) + ".his");
    CScriptedPrompts script;
    CAlarmLog log;
    ASSERT_TRUE(log.Open(path));
    log.Add(Rec("one"));
    c.fault(path);
    log.Add(Rec("two"));
    EXPECT_EQ(ReadBytes(path), Line(Rec("one")) + Line(Rec("two")));
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, "The alarms file " + path +
                                        " was removed while in use. It has been written again "
                                        "with every alarm.");
    // The new file is the one in use from now on, and held as the old one was.
    log.Add(Rec("three"));
    EXPECT_EQ(ReadBytes(path), Line(Rec("one")) + Line(Rec("two")) + Line(Rec("three")));
    EXPECT_EQ(script.shown.size(), 1u);
    CAlarmLog second;
    EXPECT_FALSE(second.Open(path));
  }
}

TEST_F(AlarmLogFaultsTest, DeletedFileThatCannotBeMadeAgainKeepsTheRecordsUntilItCan) {
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not stop root (the e2e row does)";
  const std::string folder = dir.File("logs");
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/log.his";
  CAlarmLog log;
  ASSERT_TRUE(log.Open(path));
  log.Add(Rec("one"));
  std::filesystem::remove(path);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  log.Add(Rec("two"));
  log.Add(Rec("three"));
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_NE(prompts.shown[0].text.find("cannot be created again (Permission denied)"),
            std::string::npos);
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  log.Add(Rec("four"));
  EXPECT_EQ(ReadBytes(path), Line(Rec("one")) + Line(Rec("two")) + Line(Rec("three")) +
                                 Line(Rec("four")));
  EXPECT_EQ(prompts.shown.size(), 2u);
}

TEST_F(AlarmLogFaultsTest, PathsThatAreNoRegularFileAreRefusedWithTheReasonAndNotRead) {
  const std::string fifo = dir.File("pipe.his");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct CCase {
    std::string path;
    const char* reason;
  };
  const CCase cases[] = {
      {"/dev/zero", "it is a device, not a regular file"},  // would be read without end
      {"/dev/full", "it is a device, not a regular file"},
      {fifo, "it is a named pipe, not a regular file"},  // would block a reader
      {dir.File(""), "it is a folder, not a file"},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.path);
    CScriptedPrompts script;
    CAlarmLog log;
    EXPECT_FALSE(log.Open(c.path));
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, "Error opening alarms file\n" + c.path + ": " + c.reason);
    EXPECT_FALSE(log.IsFileOpen());
    log.Add(Rec("kept"));  // in the table only
    EXPECT_EQ(log.Count(), 1u);
  }
}

TEST_F(AlarmLogFaultsTest, KilledWhileAppendingTheFileHoldsEveryRecordWrittenBefore) {
  const std::string path = dir.File("killed.his");
  std::mt19937 random(29);
  std::size_t confirmed = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(done[0]);
      CAlarmLog log;
      if (!log.Open(path)) _exit(2);
      for (std::uint32_t i = 0;; ++i) {  // one record after another until killed
        log.Add(Rec("round " + std::to_string(round) + " record " + std::to_string(i)));
        (void)!write(done[1], &i, sizeof i);  // told once the record is on disk
      }
    }
    close(done[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::uint32_t told = 0, last = 0;
    std::size_t count = 0;
    while (read(done[0], &last, sizeof last) == static_cast<ssize_t>(sizeof last)) {
      told = last;
      ++count;
    }
    close(done[0]);

    CAlarmLog log;
    ASSERT_TRUE(log.Open(path));
    // Every record confirmed is there, whole, in order; at most one more came after them.
    ASSERT_GE(log.Count(), confirmed + count);
    ASSERT_LE(log.Count(), confirmed + count + 1);
    if (count > 0) {
      EXPECT_EQ(log.Field(confirmed + count - 1, 0),
                "round " + std::to_string(round) + " record " + std::to_string(told));
    }
    for (std::size_t i = 0; i < log.Count(); ++i)
      ASSERT_EQ(log.Field(i, kFieldAlarmType), "Gps card") << i;
    confirmed = log.Count();
  }
  EXPECT_TRUE(prompts.shown.empty());
}
