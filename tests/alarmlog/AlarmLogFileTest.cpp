/*
 * Tests the alarm log's file handling: every Add is appended to disk at once, files read back into
 * the same records, and Save or Close rewrite the file in the normal line form without duplicating
 * anything. It also covers damaged or foreign files, a table with no fixed limit, a file held by
 * only one instance, switching files with the save question, clearing, open errors, and a process
 * killed between writes. Each test works in its own temporary folder, with CScriptedPrompts
 * recording every message shown.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/AlarmRecordMaker.h"
#include "support/TempDir.h"
#include "main/AlarmLog.h"
#include "platform/Prompts.h"

namespace {

// A fixed PC time lets written lines be compared byte for byte.
const CLocalDateTime kNow{2001, 3, 7, 14, 5, 9};

class AlarmLogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.Valid()); }

  // dir comes first, so it exists before, and outlives, anything the tests create in it.
  CTempDir dir;
  CScriptedPrompts prompts;
};

}  // namespace

// Each field is followed by a tab, the last one too, and the line ends with CR LF. The clock date
// shows question marks because no clock time source is set.
TEST_F(AlarmLogFileTest, NewFileStartsEmptyAndBeginIsItsFirstLine) {
  const std::string path = dir.File("new.his");
  CAlarmLog log([] { return kNow; });
  log.SetClockName("Main");
  ASSERT_TRUE(log.Open(path));
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_TRUE(prompts.shown.empty());  // nothing was bound before: no save question

  log.LogBegin();
  EXPECT_EQ(ReadBytes(path),
            "03/07/01  14:05:09\t?\?/?\?/?\?\?\?  ?\?:?\?:?\?\t \t\tBegin Calvoran\t \t \t"
            "Main\t\r\n");
}

TEST_F(AlarmLogFileTest, WrittenLogReadsBackIntoTheSameRecords) {
  const std::string path = dir.File("log.his");
  CTimeOfDay tod{7, 3, 2001, 9, 5, 4, 'G'};
  std::vector<CAlarmRecord> written;
  {
    CAlarmLog log([] { return kNow; });
    log.SetClockName("Main");
    ASSERT_TRUE(log.Open(path));
    log.LogBegin();
    // This is set after LogBegin, so Begin keeps the no-report date while the later records get
    // the clock's date.
    log.SetClockTimeSource([&] { return tod; });
    // 0xC sets the Gps card mask and 0x1 sets another one. Together with Begin, Link Lost and End,
    // the table holds five records.
    log.DetectAlarms(0x0000000C | 0x00000001);
    log.LogLinkLost();
    log.LogEnd();
    written = log.Records();
    log.Close();
  }
  ASSERT_EQ(written.size(), 5u);
  EXPECT_EQ(written[1][kFieldClockDate], " 3/07/2001   9:05:04  ");

  CAlarmLog again([] { return kNow; });
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(again.Records(), written);
}

// Each Add must be on disk right after the call. Two Saves in a row, and the Close after a last
// Add, still leave each record exactly once.
TEST_F(AlarmLogFileTest, EveryAddReachesTheFileAndSaveOrCloseDoNotDuplicate) {
  const std::string path = dir.File("log.his");
  const CAlarmRecord a = Rec({"1", "2", "A", "G", "Gps card", "URG", " ", "Main"});
  const CAlarmRecord b = Rec({"3", "4", "D", "G", "Gps card", "URG", " ", "Main"});
  CAlarmLog log;
  ASSERT_TRUE(log.Open(path));
  log.Add(a);
  EXPECT_EQ(ReadBytes(path), Line(a));
  log.Add(b);
  EXPECT_EQ(ReadBytes(path), Line(a) + Line(b));
  EXPECT_TRUE(log.Save());
  EXPECT_TRUE(log.Save());
  EXPECT_EQ(ReadBytes(path), Line(a) + Line(b));
  log.Add(a);
  log.Close();
  EXPECT_EQ(ReadBytes(path), Line(a) + Line(b) + Line(a));
}

// Tab, CR and LF each become a space, so "North\tMast\r\n2" turns into "North Mast  2" with two
// spaces, both in the table and after reading back.
TEST_F(AlarmLogFileTest, FieldsWithTabsOrLineBreaksCannotSplitARecord) {
  const std::string path = dir.File("log.his");
  CAlarmLog log;
  ASSERT_TRUE(log.Open(path));
  log.SetClockName("North\tMast\r\n2");
  log.LogBegin();
  EXPECT_EQ(log.Field(0, kFieldClockName), "North Mast  2");
  log.Close();
  CAlarmLog again;
  ASSERT_TRUE(again.Open(path));
  ASSERT_EQ(again.Count(), 1u);
  EXPECT_EQ(again.Field(0, kFieldClockName), "North Mast  2");
}

TEST_F(AlarmLogFileTest, FilesOutsideTheFormatStayReadableAfterAppendAndSave) {
  struct Case {
    const char* legend;
    std::string bytes;
    std::size_t records;
  };
  // Cut lines and lines with extra fields still count as records, LF-only line ends are accepted,
  // and a lone trailing CR ends a line.
  const Case cases[] = {
      {"last line cut by a crash", "a\t\r\nb\tc\t", 2},
      {"last line cut inside a field", "a\t\r\nb\tpart", 2},
      {"line with extra fields", "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t\r\n", 1},
      {"unix line ends", "a\t\nb\t\n", 2},
      {"trailing CR only", "a\t\r", 1},
  };
  const CAlarmRecord added = Rec({"new", "", "A", "", "Gps card", "URG", " ", "Main"});
  for (const Case& c : cases) {
    const std::string path = dir.File("odd.his");
    WriteBytes(path, c.bytes);
    std::vector<CAlarmRecord> expected;
    {
      CAlarmLog log;
      ASSERT_TRUE(log.Open(path)) << c.legend;
      ASSERT_EQ(log.Count(), c.records) << c.legend;
      log.Add(added);
      expected = log.Records();
      // Appended, not yet saved: a crash here must still read back the same table.
      CAlarmLogParser parser;
      // Parsing the raw bytes right after the append must give the same table. So the append has
      // to begin on a new line even when the old last line was cut.
      parser.Feed(ReadBytes(path));
      parser.Finish();
      EXPECT_EQ(parser.Records(), expected) << c.legend;
      log.Close();
    }
    CAlarmLog again;
    ASSERT_TRUE(again.Open(path)) << c.legend;
    EXPECT_EQ(again.Records(), expected) << c.legend;
    std::string normal;
    // The expected file is the normal line of each record, so after Close and reopening none of
    // the original odd bytes remain.
    for (const CAlarmRecord& r : expected) AppendRecordLine(normal, r);
    EXPECT_EQ(ReadBytes(path), normal) << c.legend << ": Save leaves no stale bytes";
    again.Close();
  }
}

// 5000 records are read in, two more are appended in one AddAll, and all 5002 must read back in
// order.
TEST_F(AlarmLogFileTest, TableHasNoFixedLimit) {
  const std::string path = dir.File("big.his");
  const std::size_t n = 5000;
  std::string text;
  for (std::size_t i = 0; i < n; ++i) AppendRecordLine(text, Rec({std::to_string(i), "", "A"}));
  WriteBytes(path, text);
  {
    CAlarmLog log;
    ASSERT_TRUE(log.Open(path));
    ASSERT_EQ(log.Count(), n);
    log.AddAll({Rec({"more"}), Rec({"last"})});
    log.Close();
  }
  CAlarmLog again;
  ASSERT_TRUE(again.Open(path));
  ASSERT_EQ(again.Count(), n + 2);
  EXPECT_EQ(again.Field(0, 0), "0");
  EXPECT_EQ(again.Field(n - 1, 0), std::to_string(n - 1));
  EXPECT_EQ(again.Field(n + 1, 0), "last");
  EXPECT_EQ(again.Field(n + 2, 0), "");  // outside the table
}

TEST_F(AlarmLogFileTest, SecondHolderIsRefusedAndKeepsItsTable) {
  const std::string path = dir.File("shared.his");
  const std::string other = dir.File("other.his");
  WriteBytes(other, Line(Rec({"kept"})));
  CAlarmLog first;
  ASSERT_TRUE(first.Open(path));
  first.Add(Rec({"first"}));

  // Opening another file first gives second a bound name, so its later Open asks the save question
  // before reporting the held file.
  CAlarmLog second;
  ASSERT_TRUE(second.Open(other));
  prompts.answers = {IDYES};
  EXPECT_FALSE(second.Open(path));
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[0].text, "Do you want to save the old alarms file ?");
  EXPECT_EQ(prompts.shown[0].style, unsigned(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(prompts.shown[1].text,
            "Error opening alarms file\n" + path + ": another program holds it");
  EXPECT_EQ(second.FileName(), path);  // the name stays bound
  // The refused Open keeps the table read from other.his instead of clearing it.
  ASSERT_EQ(second.Count(), 1u);
  EXPECT_EQ(second.Field(0, 0), "kept");

  // Nothing the refused instance does reaches the held file.
  second.Add(Rec({"intruder"}));
  // Save fails because second holds no file, and Close writes nothing, so the held file still has
  // only the line first wrote.
  EXPECT_FALSE(second.Save());
  second.Close();
  EXPECT_EQ(ReadBytes(path), Line(Rec({"first"})));
}

// Yes writes what was added since opening to the old file. No returns the old file to the bytes it
// held when it was opened.
TEST_F(AlarmLogFileTest, SwitchingFilesAsksAboutTheOldOne) {
  const CAlarmRecord loaded = Rec({"loaded"});
  const CAlarmRecord added = Rec({"added"});
  struct Case {
    const char* legend;
    int answer;
    std::string oldFileAfter;
  };
  const Case cases[] = {
      {"Yes keeps what was added", IDYES, Line(loaded) + Line(added)},
      {"No takes the old file back to its last save", IDNO, Line(loaded)},
  };
  for (const Case& c : cases) {
    const std::string oldPath = dir.File("old.his");
    const std::string newPath = dir.File("new.his");
    WriteBytes(oldPath, Line(loaded));
    WriteBytes(newPath, Line(Rec({"archived"})));
    CScriptedPrompts script;
    CAlarmLog log;
    ASSERT_TRUE(log.Open(oldPath));
    log.Add(added);
    script.answers = {c.answer};
    ASSERT_TRUE(log.Open(newPath)) << c.legend;
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(ReadBytes(oldPath), c.oldFileAfter) << c.legend;
    // The old file is let go, the new one's records are the table and new records go there.
    CAlarmLog probe;
    // A second instance can open the old file, which shows the switch let it go.
    EXPECT_TRUE(probe.Open(oldPath)) << c.legend;
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Field(0, 0), "archived");
    log.Add(added);
    EXPECT_EQ(ReadBytes(newPath), Line(Rec({"archived"})) + Line(added)) << c.legend;
  }
}

// Clear empties both the table and the file yet keeps the name, so later records go to the same
// path.
TEST_F(AlarmLogFileTest, ClearEmptiesTableAndFileAndKeepsTheName) {
  const std::string path = dir.File("log.his");
  CAlarmLog log;
  ASSERT_TRUE(log.Open(path));
  log.Add(Rec({"one"}));
  log.Add(Rec({"two"}));
  EXPECT_TRUE(log.Clear());
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_EQ(log.FileName(), path);
  log.Add(Rec({"three"}));
  log.Close();
  EXPECT_EQ(ReadBytes(path), Line(Rec({"three"})));
}

TEST_F(AlarmLogFileTest, FileThatCannotBeOpenedIsReported) {
  CAlarmLog log;
  // The failed first Open still binds the name, so the second Open asks the save question before
  // its own error, which makes three messages in all.
  EXPECT_FALSE(log.Open(dir.File("missing-folder/log.his")));
  EXPECT_FALSE(log.Open(dir.File("")));  // a folder
  ASSERT_EQ(prompts.shown.size(), 3u);  // error, save question, error
  EXPECT_EQ(prompts.shown[0].text, "Error opening alarms file\n" +
                                       dir.File("missing-folder/log.his") +
                                       ": No such file or directory");
  EXPECT_EQ(prompts.shown[2].text,
            "Error opening alarms file\n" + dir.File("") + ": it is a folder, not a file");
  EXPECT_FALSE(log.IsFileOpen());
}

// The child logs and then pauses without Save or Close, so its records must already be on disk
// when the parent kills it.
TEST_F(AlarmLogFileTest, AlarmShownBeforeAKillIsInTheFile) {
  const std::string path = dir.File("killed.his");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    CAlarmLog log([] { return kNow; });
    log.SetClockName("Main");
    if (!log.Open(path)) _exit(2);
    log.LogBegin();
    log.DetectAlarms(0x00000004);
    (void)!write(ready[1], "x", 1);
    for (;;) pause();  // killed here, never saved nor closed
  }
  // The parent closes its write end so that, if the child dies without writing, read sees end of
  // file and returns 0 instead of blocking.
  close(ready[1]);
  char c = 0;
  const ssize_t got = read(ready[0], &c, 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(got, 1) << "the child did not log";
  ASSERT_TRUE(WIFSIGNALED(status));

  CAlarmLog log;
  ASSERT_TRUE(log.Open(path));  // the lock died with the child
  // Begin and the Gps card A from 0x4 make the two records.
  ASSERT_EQ(log.Count(), 2u);
  EXPECT_EQ(log.Field(0, kFieldAlarmType), "Begin Calvoran");
  EXPECT_EQ(log.Field(1, kFieldAlarmType), "Gps card");
  EXPECT_EQ(log.Field(1, kFieldAlarmDisappear), "A");
  EXPECT_EQ(log.Field(1, kFieldUrgency), "URG");
}
