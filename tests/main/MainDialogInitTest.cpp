// The main window as it comes up: caption, menu states before the first frame, lamps, the Begin
// record, and a missing port reported without stopping the window.

#include <QToolBar>

#include "main/MainDialogTestFixture.h"
#include "res/MenuResource.h"

namespace {
class MainDialogInitTest : public CMainDialogFixture {};

TEST_F(MainDialogInitTest, MenuStatesBeforeTheFirstFrame) {
  Open();
  struct CRow {
    unsigned id;
    bool enabled;
  };
  const CRow rows[] = {
      // Link and access both missing.
      {kCmdReboot, false}, {kCmdFormat, false}, {kCmdLoadFlash, false},
      // Access missing.
      {kCmdSaveArchive, false}, {kCmdClearAlarms, false}, {kCmdPasswordModify, false},
      {kCmdPasswordClear, false}, {kCmdClockCharacteristics, false}, {kCmdKalman, false},
      {kCmdPasswordEnter, true},
      // Clock items are usable until a link loss says otherwise.
      {kCmdGpsMode, true}, {kCmdGpsPosition, true}, {kCmdGpsDateHour, true},
      {kCmdAntennaDelay, true}, {kCmdTimeReference, true}, {kCmdInternalDateHour, true},
      {kCmdLeapSecond, true}, {kCmdTodEmissionPeriod, true}, {kCmdClockVersion, true},
      // Clock type 1 has no network board.
      {kCmdNetwork, false},
      {kCmdExit, true}, {kCmdSerialLink, true}, {kCmdAlarmPage, true},
  };
  for (const CRow& row : rows)
    EXPECT_EQ(m_window->IsMenuEnabled(row.id), row.enabled) << "item " << row.id;
  EXPECT_TRUE(m_window->IsMenuChecked(kCmdShowDate));
  EXPECT_TRUE(m_window->IsMenuChecked(kCmdShowHour));
  EXPECT_TRUE(m_window->ShowDate());
  EXPECT_TRUE(m_window->ShowHour());
  for (unsigned page : {kCmdGlobalStatusPage, kCmdGpsStatusPage, kCmdAlarmPage}) {
    EXPECT_FALSE(m_window->IsMenuChecked(page));
    EXPECT_FALSE(m_window->IsToolButtonPressed(page));
  }
}

TEST_F(MainDialogInitTest, NetworkOnlyForTheClockTypeWithANetworkBoard) {
  for (int target = 1; target <= 8; ++target) {
    m_profile.m_target = target;
    Open();
    EXPECT_EQ(m_window->IsMenuEnabled(kCmdNetwork), target == 5) << "clock type " << target;
    m_window->GrantAccess();  // access does not change it
    EXPECT_EQ(m_window->IsMenuEnabled(kCmdNetwork), target == 5) << "clock type " << target;
  }
}

TEST_F(MainDialogInitTest, CaptionLampsAndBeginRecord) {
  m_window = std::make_unique<CMainDialog>(m_profile, CMainDialog::COptions{0, false});
  m_window->show();
  Pump();
  EXPECT_EQ(m_window->windowTitle().toStdString(), "Calvoran - Bench - Clock A");
  EXPECT_FALSE(m_window->IsLampGreen(ELamp::kLink));
  EXPECT_TRUE(m_window->LinkDown());
  EXPECT_FALSE(m_window->IsLocked());

  // The port does not exist: the engine says so and the window runs without a link.
  ASSERT_FALSE(m_prompts.shown.empty());
  EXPECT_NE(m_prompts.shown.front().text.find("could not open port"), std::string::npos);

  const auto& records = m_window->AlarmLog().Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0][kFieldAlarmType], "Begin Calvoran");
  EXPECT_EQ(records[0][kFieldClockDate], "\?\?/\?\?/\?\?\?\?  \?\?:\?\?:\?\?");
  EXPECT_EQ(records[0][kFieldClockName], "Clock A");
  EXPECT_EQ(m_window->AlarmLog().FileName(), m_profile.m_logFile);
}

TEST_F(MainDialogInitTest, TimeOfDayShownAfterSixBlanks) {
  Open();
  Post(AppMsg::TOD_DISPLAY, 0, 0, std::make_unique<CStringPayload>("12:00:01"));
  EXPECT_EQ(m_window->TimeText(), "      12:00:01");
}

TEST_F(MainDialogInitTest, DisplayDateAndHourToggleWhatTheEngineReads) {
  Open();
  m_window->OnCommand(kCmdShowDate);
  EXPECT_FALSE(m_window->ShowDate());
  EXPECT_FALSE(m_window->IsMenuChecked(kCmdShowDate));
  EXPECT_TRUE(m_window->ShowHour());
  m_window->OnCommand(kCmdShowDate);
  EXPECT_TRUE(m_window->ShowDate());
  m_window->OnCommand(kCmdShowHour);
  EXPECT_FALSE(m_window->ShowHour());
  EXPECT_FALSE(m_window->IsMenuChecked(kCmdShowHour));
}
}  // namespace
