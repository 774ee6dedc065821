// Menu commands that open dialogs and the File menu's alarm commands.

#include <QTreeWidget>

#include "app/AboutDialog.h"
#include "app/ComPortDialog.h"
#include "main/AlarmStatusPage.h"
#include "main/MainDialogTestFixture.h"
#include "res/MenuResource.h"

namespace {
using S = EDialogSlot;
class MainDialogCommandsTest : public CMainDialogFixture {};

// The serial link dialog starts from the profile's port and baud rate with control 1 disabled, and
// it locks the window while open.
TEST_F(MainDialogCommandsTest, SerialLinkDialogShowsTheProfileLineAndReconnects) {
  m_profile.m_comPort = "COM2";
  m_profile.m_baudRate = 19200;
  Open();
  m_window->OnCommand(kCmdSerialLink);
  auto* dialog = qobject_cast<CComPortDialog*>(m_window->Dialog(S::kComPort));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->SelectedPort(), "COM2");
  EXPECT_EQ(dialog->m_baudRate, 19200);
  EXPECT_FALSE(dialog->IsControlEnabled(1));
  EXPECT_TRUE(m_window->IsLocked());

  // A second command while the dialog is open keeps the same dialog object.
  m_window->OnCommand(kCmdSerialLink);  // already open: nothing happens
  EXPECT_EQ(m_window->Dialog(S::kComPort), dialog);

  // OK reopens the line on the chosen port and leaves the dialog open.
  dialog->SelectEntry(1078, "COM3");
  // CONFIG_COMM with 1 applies the selection to the profile and line but keeps the dialog; with 2
  // it closes and unlocks.
  Post(AppMsg::CONFIG_COMM, 1);
  EXPECT_EQ(m_window->Profile().m_comPort, "COM3");
  EXPECT_EQ(m_window->LineSettings().port, "COM3");
  EXPECT_EQ(m_window->Dialog(S::kComPort), dialog);
  Post(AppMsg::CONFIG_COMM, 2);
  EXPECT_FALSE(IsOpen(S::kComPort));
  EXPECT_FALSE(m_window->IsLocked());
}

TEST_F(MainDialogCommandsTest, AboutBoxClosesThroughItsMessage) {
  Open();
  m_window->OnCommand(kCmdAbout);
  auto* about = qobject_cast<CAboutDialog*>(m_window->Dialog(S::kAbout));
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(m_window->IsLocked());
  // Accepting through the QDialog base closes the slot and unlocks the window only once the Pump
  // delivers its message.
  static_cast<QDialog*>(about)->accept();
  Pump();
  EXPECT_FALSE(IsOpen(S::kAbout));
  EXPECT_FALSE(m_window->IsLocked());
}

TEST_F(MainDialogCommandsTest, GrayedItemsDoNothing) {
  Open();
  // Without access the command does nothing: no box, and the log keeps the one record it holds
  // after Open.
  m_window->OnCommand(kCmdClearAlarms);  // needs access
  EXPECT_TRUE(m_prompts.shown.empty());
  EXPECT_EQ(m_window->AlarmLog().Count(), 1u);
}

TEST_F(MainDialogCommandsTest, ClearAlarmsAsksFirst) {
  Open();
  m_window->GrantAccess();
  m_window->OnCommand(kCmdAlarmPage);
  // Adds a record, taking the count from 1 to 2, so there is something to clear.
  Post(AppMsg::PUT_LED_DC_ON);
  // IDNO leaves both records; IDYES empties the log, its file and the alarm page list.
  m_prompts.answers = {IDNO};
  m_window->OnCommand(kCmdClearAlarms);
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Are you sure you want to clear the alarms ?"});
  EXPECT_EQ(m_prompts.shown[0].style, unsigned{MB_YESNO | MB_ICONQUESTION});
  EXPECT_EQ(m_window->AlarmLog().Count(), 2u);

  m_prompts.answers = {IDYES};
  m_window->OnCommand(kCmdClearAlarms);
  EXPECT_EQ(m_window->AlarmLog().Count(), 0u);
  EXPECT_EQ(ReadBytes(m_profile.m_logFile), "");
  auto* page = static_cast<CAlarmStatusPage*>(m_window->PageWindow(EPage::kAlarms));
  EXPECT_EQ(page->List()->topLevelItemCount(), 0);
}

TEST_F(MainDialogCommandsTest, SaveArchiveAsContinuesTheLogInTheChosenFile) {
  const std::string archive = m_dir.File("archive.his");
  WriteBytes(archive, "");
  Open();
  m_window->GrantAccess();

  // With no path scripted the file request counts as cancelled. It still records the initial name
  // and mustExist, and the log keeps its file.
  m_window->OnCommand(kCmdSaveArchive);  // cancelled
  ASSERT_EQ(m_prompts.fileRequests.size(), 1u);
  EXPECT_EQ(m_prompts.fileRequests[0].initialName, m_profile.m_logFile);
  EXPECT_TRUE(m_prompts.fileRequests[0].mustExist);
  EXPECT_EQ(m_window->AlarmLog().FileName(), m_profile.m_logFile);

  // An empty path cannot be opened and gives the error box.
  m_prompts.paths = {std::string()};
  m_window->OnCommand(kCmdSaveArchive);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Error opening alarms file"});

  m_prompts.shown.clear();
  m_prompts.paths = {archive};
  // IDYES answers the question about the old file; the log then continues in the archive while the
  // old file keeps its Begin record.
  m_prompts.answers = {IDYES};  // keep the old file's records
  m_window->OnCommand(kCmdSaveArchive);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Do you want to save the old alarms file ?"});
  EXPECT_EQ(m_window->AlarmLog().FileName(), archive);
  EXPECT_NE(ReadBytes(m_profile.m_logFile).find("Begin Calvoran"), std::string::npos);

  // On close the End record goes to the archive only, and the profile hands back the archive as
  // its log file.
  m_window->close();
  EXPECT_EQ(m_window->Profile().m_logFile, archive);
  EXPECT_NE(ReadBytes(archive).find("End Calvoran"), std::string::npos);
  EXPECT_EQ(ReadBytes(m_profile.m_logFile).find("End Calvoran"), std::string::npos);
}
}  // namespace
