// The status report: lamps from the status word, the pages that are shown, and the alarm records
// with the alarm page showing each one as it is written.

#include <QTreeWidget>

#include "main/AlarmStatusPage.h"
#include "main/MainDialogTestFixture.h"
#include "pages/ColorEdit.h"
#include "pages/StatusPage.h"
#include "res/MenuResource.h"

namespace {
class MainDialogStatusTest : public CMainDialogFixture {
 protected:
  int AlarmRows() const {
    return static_cast<CAlarmStatusPage*>(m_window->PageWindow(EPage::kAlarms))->List()->topLevelItemCount();
  }
  std::string Box(EPage page, int id) const { return m_window->StatusPage(page)->Box(id)->Text(); }
};

TEST_F(MainDialogStatusTest, LampsFollowTheStatusWord) {
  struct CRow {
    std::uint32_t word;
    bool alarmGreen;
    bool gpsGreen;
  };
  const CRow rows[] = {
      {0x00000000, true, true},  {0x00002000, false, true}, {0x00004000, false, true},
      {0x00010000, false, true}, {0x00000001, true, false}, {0x00008FFE, true, true},
      {0x00016001, false, false},
  };
  Open();
  PostStatus(0);
  EXPECT_FALSE(m_window->IsLampGreen(ELamp::kLink));  // no frame has announced the link yet
  Post(AppMsg::PUT_LED_DC_ON);
  for (const CRow& row : rows) {
    PostStatus(row.word);
    EXPECT_EQ(m_window->IsLampGreen(ELamp::kAlarm), row.alarmGreen) << std::hex << row.word;
    EXPECT_EQ(m_window->IsLampGreen(ELamp::kGps), row.gpsGreen) << std::hex << row.word;
    EXPECT_TRUE(m_window->IsLampGreen(ELamp::kLink));
  }
}

TEST_F(MainDialogStatusTest, HiddenPagesStillGetLampsAndAlarms) {
  Open();
  PostStatus(0);
  EXPECT_TRUE(m_window->IsLampGreen(ELamp::kAlarm));
  PostStatus(0x00004004);
  EXPECT_FALSE(m_window->IsLampGreen(ELamp::kAlarm));
  EXPECT_TRUE(m_window->IsLampGreen(ELamp::kGps));
  EXPECT_EQ(RecordsOfType("Frequency limit").size(), 1u);
  const auto cards = RecordsOfType("Gps card");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0][kFieldAlarmDisappear], "A");
  EXPECT_EQ(cards[0][kFieldUrgency], "URG");
  // The pages were not shown: they were left as they opened.
  EXPECT_EQ(Box(EPage::kGlobalStatus, 1024), "");
  EXPECT_EQ(Box(EPage::kGpsStatus, 1037), "");
}

TEST_F(MainDialogStatusTest, ShownPagesShowTheReport) {
  Open();
  m_window->OnCommand(kCmdGlobalStatusPage);
  m_window->OnCommand(kCmdGpsStatusPage);
  PostStatus(0x00000008);  // GPS card fault, receiver locked
  EXPECT_EQ(Box(EPage::kGlobalStatus, 1024), "Default");
  EXPECT_EQ(Box(EPage::kGlobalStatus, 1028), "OK");
  EXPECT_EQ(Box(EPage::kGpsStatus, 1037), "LOCKED");
}

TEST_F(MainDialogStatusTest, AlarmPageShowsEachRecordAsItIsWritten) {
  Open();
  m_window->OnCommand(kCmdAlarmPage);  // shown with the log so far: Begin
  EXPECT_EQ(AlarmRows(), 1);
  Post(AppMsg::PUT_LED_DC_ON);  // link records show at once, like alarm records
  EXPECT_EQ(AlarmRows(), 2);
  PostStatus(0);  // nothing changed
  EXPECT_EQ(AlarmRows(), 2);
  PostStatus(0x00002010);  // Synchronisation and Phase limit, in the table's order
  const auto& records = m_window->AlarmLog().Records();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[2][kFieldAlarmType], "Synchronisation");
  EXPECT_EQ(records[3][kFieldAlarmType], "Phase limit");
  EXPECT_EQ(AlarmRows(), 4);
  PostStatus(0x00002000);
  EXPECT_EQ(records.back()[kFieldAlarmType], "Synchronisation");
  EXPECT_EQ(records.back()[kFieldAlarmDisappear], "D");
  EXPECT_EQ(AlarmRows(), 5);
  Post(AppMsg::LINK_ERROR);
  EXPECT_EQ(records.back()[kFieldAlarmType], "Serial Link Lost");
  EXPECT_EQ(AlarmRows(), 6);
}

TEST_F(MainDialogStatusTest, MalformedRecordsAreDropped) {
  Open();
  Post(AppMsg::UPDATE_MEMBERS, 80, 0, std::make_unique<CRecordPayload>(std::vector<std::uint8_t>(3)));
  Post(AppMsg::UPDATE_MEMBERS, 80, 0);
  Post(AppMsg::UPDATE_MEMBERS, 64, 0);
  EXPECT_EQ(m_window->AlarmLog().Count(), 1u);  // Begin only
}
}  // namespace
