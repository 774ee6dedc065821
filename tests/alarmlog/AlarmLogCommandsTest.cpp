/*
 * Checks the alarm log's two user commands, clearing and switching to an archive file, with every
 * question and file dialog answered by CScriptedPrompts. The fixture opens a fresh log.his in a
 * temporary folder holding one record, so each test starts with one line on disk. Scripted answers
 * and paths are used in order, and the prompts shown and the file requests made are recorded for
 * the checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/AlarmRecordMaker.h"
#include "support/TempDir.h"
#include "main/AlarmLog.h"
#include "main/AlarmLogCommands.h"
#include "platform/Prompts.h"

namespace {

class AlarmLogCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.Valid());
    path = dir.File("log.his");
    ASSERT_TRUE(log.Open(path));
    log.Add(Rec({"one"}));
  }

  // dir is declared before log, so log is destroyed first and lets go of its file before the
  // folder goes.
  CTempDir dir;
  CScriptedPrompts prompts;
  CAlarmLog log;
  std::string path;
};

}  // namespace

// Answering No returns false after exactly one yes/no question, and neither the table nor the
// file's bytes change.
TEST_F(AlarmLogCommandsTest, ClearAnsweredNoChangesNothing) {
  prompts.answers = {IDNO};
  EXPECT_FALSE(AskClearAlarms(log));
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "Are you sure you want to clear the alarms ?");
  EXPECT_EQ(prompts.shown[0].style, unsigned(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(log.Count(), 1u);
  EXPECT_EQ(ReadBytes(path), Line(Rec({"one"})));
}

TEST_F(AlarmLogCommandsTest, ClearAnsweredYesLeavesEmptyTableAndZeroLengthFile) {
  prompts.answers = {IDYES};
  EXPECT_TRUE(AskClearAlarms(log));
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(ReadBytes(path), "");
}

// The file request must start at the current path, filter *.his and require an existing file.
// After the switch, the table is the archive's content and new records go there, while the old
// file keeps its single line.
TEST_F(AlarmLogCommandsTest, SaveArchiveAsContinuesInTheChosenFile) {
  const std::string archive = dir.File("archive.his");
  WriteBytes(archive, Line(Rec({"archived"})));
  prompts.paths = {archive};
  prompts.answers = {IDYES};  // save the old file
  SaveArchiveAs(log, path);

  ASSERT_EQ(prompts.fileRequests.size(), 1u);
  const CFileDialogRequest& req = prompts.fileRequests[0];
  EXPECT_EQ(req.initialName, path);
  EXPECT_EQ(req.filter, "*.his");
  EXPECT_TRUE(req.mustExist);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "Do you want to save the old alarms file ?");

  EXPECT_EQ(log.FileName(), archive);
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_EQ(log.Field(0, 0), "archived");
  log.Add(Rec({"next"}));
  EXPECT_EQ(ReadBytes(archive), Line(Rec({"archived"})) + Line(Rec({"next"})));
  EXPECT_EQ(ReadBytes(path), Line(Rec({"one"})));
}

// With no path scripted the dialog counts as cancelled and nothing is asked. An empty path is
// reported as an open error and leaves the name and the table as they were.
TEST_F(AlarmLogCommandsTest, SaveArchiveAsCancelledOrEmpty) {
  SaveArchiveAs(log, path);  // cancelled: nothing
  EXPECT_TRUE(prompts.shown.empty());
  prompts.paths = {std::string()};
  SaveArchiveAs(log, path);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "Error opening alarms file");
  EXPECT_EQ(log.FileName(), path);
  EXPECT_EQ(log.Count(), 1u);
}
