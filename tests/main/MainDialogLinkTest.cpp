// The link lost and restored: lamps, menus, the dialogs closed, the Communication problem box and
// the link records.

#include "dialogs/CommProblemDialog.h"
#include "main/MainDialogTestFixture.h"
#include "pages/ColorEdit.h"
#include "pages/GlobalStatusPage.h"
#include "res/MenuResource.h"

namespace {
using S = EDialogSlot;

constexpr unsigned kClockItems[] = {kCmdGpsMode,       kCmdGpsPosition,       kCmdGpsDateHour,
                                    kCmdAntennaDelay,  kCmdTimeReference,     kCmdLeapSecond,
                                    kCmdTodEmissionPeriod, kCmdClockVersion, kCmdInternalDateHour};
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00C000;

class MainDialogLinkTest : public CMainDialogFixture {
 protected:
  void LinkUp() { Post(AppMsg::PUT_LED_DC_ON); }
  void LinkLost() {
    Post(AppMsg::TOD_DISPLAY, 0, 0, std::make_unique<CStringPayload>("CLOCK NOT RESPONDING"));
    Post(AppMsg::LINK_ERROR);
  }
  COLORREF GlobalBox(int id) const {
    return m_window->StatusPage(EPage::kGlobalStatus)->Box(id)->BkColor();
  }
};

// A link up with no loss before it writes a single Serial Link Lost record, the one marked D in
// the disappear field, with an empty urgency.
TEST_F(MainDialogLinkTest, LinkUpTurnsLampsGreenAndEnablesClockItems) {
  Open();
  LinkUp();
  EXPECT_FALSE(m_window->LinkDown());
  for (ELamp lamp : {ELamp::kLink, ELamp::kAlarm, ELamp::kGps}) EXPECT_TRUE(m_window->IsLampGreen(lamp));
  for (unsigned id : kClockItems) EXPECT_TRUE(m_window->IsMenuEnabled(id)) << id;
  // Without access the items that change the clock stay grayed.
  for (unsigned id : {kCmdReboot, kCmdFormat, kCmdLoadFlash}) EXPECT_FALSE(m_window->IsMenuEnabled(id)) << id;

  const auto records = RecordsOfType("Serial Link Lost");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0][kFieldAlarmDisappear], "D");
  EXPECT_EQ(records[0][kFieldUrgency], "");
}

// Access alone enables Load Flash, the link then adds Reboot and Format, the loss takes those two
// away again, and only clearing the password removes Load Flash and brings back Password Enter.
TEST_F(MainDialogLinkTest, AccessAndLinkTogetherEnableRebootAndFormat) {
  Open();
  m_window->GrantAccess();
  // Load Flash needs only access; Reboot and Format also need the link.
  EXPECT_TRUE(m_window->IsMenuEnabled(kCmdLoadFlash));
  EXPECT_FALSE(m_window->IsMenuEnabled(kCmdReboot));
  EXPECT_FALSE(m_window->IsMenuEnabled(kCmdFormat));
  LinkUp();
  EXPECT_TRUE(m_window->IsMenuEnabled(kCmdReboot));
  EXPECT_TRUE(m_window->IsMenuEnabled(kCmdFormat));
  LinkLost();
  EXPECT_FALSE(m_window->IsMenuEnabled(kCmdReboot));
  EXPECT_FALSE(m_window->IsMenuEnabled(kCmdFormat));
  EXPECT_TRUE(m_window->IsMenuEnabled(kCmdLoadFlash));
  Post(AppMsg::COMM_PROBLEM, 1);
  m_window->OnCommand(kCmdPasswordClear);
  EXPECT_FALSE(m_window->IsMenuEnabled(kCmdLoadFlash));
  EXPECT_TRUE(m_window->IsMenuEnabled(kCmdPasswordEnter));
}

TEST_F(MainDialogLinkTest, LinkLossClosesClockDialogsDropsTheCommandAndOpensOneBox) {
  Open();
  LinkUp();
  // Fifteen slots whose dialogs a link loss must close: the clock settings, the three password
  // dialogs, version and about.
  const S closing[] = {S::kGpsMode,       S::kAntennaPosition, S::kGpsDateHour, S::kAntennaDelay,
                       S::kTimeReference, S::kInternalDateHour, S::kLeapSecond, S::kDateFormat,
                       S::kComPort,       S::kTodPeriod,       S::kCreatePassword,
                       S::kModifyPassword, S::kEnterPassword,  S::kVersion,     S::kAbout};
  // Eight slots that outlive the loss, among them the reboot dialog, which has to keep counting
  // while the clock is silent.
  const S staying[] = {S::kClockReboot,  S::kClockCharacteristics, S::kKalman,      S::kNetwork,
                       S::kAlarmLimits,  S::kTodOutput,            S::kDisciplining, S::kDownload};
  for (S slot : closing) OpenProbe(slot);
  for (S slot : staying) OpenProbe(slot);
  // A command in flight; the loss must reset it to an empty CPending and show no prompt about it.
  m_window->SetPending(14, 0, 1, 3);

  LinkLost();
  EXPECT_EQ(m_window->TimeText(), "      CLOCK NOT RESPONDING");
  EXPECT_TRUE(m_window->LinkDown());
  EXPECT_FALSE(m_window->IsLampGreen(ELamp::kLink));
  for (S slot : closing) EXPECT_FALSE(IsOpen(slot)) << static_cast<int>(slot);
  for (S slot : staying) EXPECT_TRUE(IsOpen(slot)) << static_cast<int>(slot);
  EXPECT_EQ(m_window->Pending(), CMainDialog::CPending{});
  for (unsigned id : kClockItems) EXPECT_FALSE(m_window->IsMenuEnabled(id)) << id;
  EXPECT_TRUE(m_prompts.shown.empty());  // dropped without a message

  // The Communication problem box opens in its own slot and locks the main window until it is
  // dismissed.
  auto* box = qobject_cast<CCommProblemDialog*>(m_window->Dialog(S::kCommProblem));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->TextBox()->Text(), "Clock not responding, please verify link");
  EXPECT_TRUE(m_window->IsLocked());

  // Two records now: the D written by LinkUp, then an A marked URG for this loss.
  const auto records = RecordsOfType("Serial Link Lost");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1][kFieldAlarmDisappear], "A");
  EXPECT_EQ(records[1][kFieldUrgency], "URG");
}

// With the box already open, a second loss reuses that box and writes no new record, yet it still
// clears the link lamp and repaints the shown Global status page from green to red.
TEST_F(MainDialogLinkTest, SecondLinkLossWithTheBoxOpenOnlyMarksLampAndPages) {
  Open();
  m_window->OnCommand(kCmdGlobalStatusPage);
  LinkUp();
  LinkLost();
  QWidget* box = m_window->Dialog(S::kCommProblem);
  ASSERT_NE(box, nullptr);

  PostStatus(0);  // a report in between paints the page green
  EXPECT_EQ(GlobalBox(1028), kGreen);
  LinkLost();
  EXPECT_EQ(m_window->Dialog(S::kCommProblem), box);
  EXPECT_EQ(RecordsOfType("Serial Link Lost").size(), 2u);
  EXPECT_FALSE(m_window->IsLampGreen(ELamp::kLink));
  EXPECT_EQ(GlobalBox(1028), kRed);
}

// The box is tracked by its slot. After reject empties the slot and unlocks the window, the next
// up and loss pair writes its two records and opens a fresh box, four records in all.
TEST_F(MainDialogLinkTest, DismissedBoxLetsTheNextLossOpenANewOne) {
  Open();
  LinkUp();
  LinkLost();
  auto* box = qobject_cast<CCommProblemDialog*>(m_window->Dialog(S::kCommProblem));
  ASSERT_NE(box, nullptr);
  static_cast<QDialog*>(box)->reject();  // Escape dismisses it like OK
  Pump();
  EXPECT_FALSE(IsOpen(S::kCommProblem));
  EXPECT_FALSE(m_window->IsLocked());

  LinkUp();
  LinkLost();
  EXPECT_TRUE(IsOpen(S::kCommProblem));
  EXPECT_EQ(RecordsOfType("Serial Link Lost").size(), 4u);
}

// Once a disciplining-mode report locks the internal date/hour item, a later 0 does not release
// it, and neither does a loss followed by a link up. Other clock items such as GPS mode come back,
// and the box stays open across the link up.
TEST_F(MainDialogLinkTest, LinkUpLeavesTheBoxOpenAndKeepsTheInternalTimeLock) {
  Open();
  LinkUp();
  Post(AppMsg::UPDATE_MEMBERS, 79, 1);  // disciplining mode 1
  EXPECT_FALSE(m_window->IsMenuEnabled(kCmdInternalDateHour));
  Post(AppMsg::UPDATE_MEMBERS, 79, 0);  // does not release it
  EXPECT_TRUE(m_window->InternalTimeLocked());
  LinkLost();
  LinkUp();
  EXPECT_TRUE(IsOpen(S::kCommProblem));
  EXPECT_FALSE(m_window->IsMenuEnabled(kCmdInternalDateHour));
  EXPECT_TRUE(m_window->IsMenuEnabled(kCmdGpsMode));
}
}  // namespace
