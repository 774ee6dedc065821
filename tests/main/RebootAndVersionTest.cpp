// Clock -> Reboot and Help -> Clock version through the main window on a pseudo-terminal: the
// reboot command goes out, the countdown rides through the clock's silence and closes the dialog;
// the version answer is shown decoded.

#include <QTest>

#include "dialogs/RebootDialog.h"
#include "dialogs/VersionDialog.h"
#include "main/ClockLineFixture.h"
#include "res/MenuResource.h"

namespace {
using S = EDialogSlot;

class RebootAndVersionTest : public CClockLineFixture {
 protected:
  CRebootDialog* OpenReboot() {
    m_window->OnCommand(kCmdReboot);
    return qobject_cast<CRebootDialog*>(m_window->Dialog(S::kClockReboot));
  }
};

TEST_F(RebootAndVersionTest, RebootNeedsAccess) {
  OpenOnClock();
  EXPECT_EQ(OpenReboot(), nullptr);
  m_window->GrantAccess();
  EXPECT_NE(OpenReboot(), nullptr);
  EXPECT_TRUE(Drain().empty()) << "nothing is asked of the clock on opening";
}

// The clock reboots: it goes silent (link lost, the command dropped), the dialog stays and counts
// on, and its last tick closes it.
TEST_F(RebootAndVersionTest, RebootRidesThroughTheSilenceAndClosesAtTheEnd) {
  OpenOnClock();
  m_window->GrantAccess();
  CRebootDialog* dialog = OpenReboot();
  ASSERT_NE(dialog, nullptr);
  dialog->SetTickPeriodMs(3600 * 1000);  // the seconds are given below
  PressOk(*dialog, {}, 0x10, Bytes(37, 0));

  for (int i = 0; i < 10; ++i) Post(AppMsg::REMAIN_TIME);  // no effect on the window
  for (int i = 0; i < 10; ++i) dialog->OnRemainTime();
  Post(AppMsg::LINK_ERROR);
  EXPECT_TRUE(IsOpen(S::kClockReboot));
  EXPECT_EQ(m_window->Pending(), CMainDialog::CPending{});
  Post(AppMsg::PUT_LED_DC_ON);
  for (int i = 0; i < 20; ++i) dialog->OnRemainTime();
  EXPECT_EQ(dialog->ControlText(1160), "Remaining Time : 0 sec.");
  EXPECT_TRUE(IsOpen(S::kClockReboot));
  dialog->OnRemainTime();
  Pump();
  EXPECT_FALSE(IsOpen(S::kClockReboot));
  EXPECT_TRUE(BoxTexts().empty());
}

// The clock acknowledges before the countdown ends: the command's end closes the dialog, with
// its timer still running.
TEST_F(RebootAndVersionTest, AcknowledgedRebootClosesTheCountingDialog) {
  OpenOnClock();
  m_window->GrantAccess();
  CRebootDialog* dialog = OpenReboot();
  ASSERT_NE(dialog, nullptr);
  dialog->SetTickPeriodMs(1);
  QTest::keyClick(dialog, Qt::Key_Return);
  Pump();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->m_remaining < 28; }, 5000));
  PostAck(16);
  Tick();
  EXPECT_FALSE(IsOpen(S::kClockReboot));
  QTest::qWait(10);
  Pump();
  EXPECT_FALSE(m_window->IsLocked());
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(RebootAndVersionTest, VersionIsAskedShownDecodedAndClosedByOk) {
  OpenOnClock();
  m_window->OnCommand(kCmdClockVersion);
  auto* dialog = qobject_cast<CVersionDialog*>(m_window->Dialog(S::kVersion));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Drain(), EncodeFrame(0x43, Bytes(10, 0)));
  Bytes record(10, 0);
  record[4] = 0xFF;
  record[5] = 7;
  const std::uint32_t word = 0x00000201;
  std::memcpy(record.data() + 6, &word, 4);
  Post(AppMsg::UPDATE_MEMBERS, 67, 0, std::make_unique<CRecordPayload>(record));
  const std::pair<int, const char*> shown[] = {
      {1128, "-1"},    {1129, "7"},          {1116, "1"},     {1117, "5 Mhz"},
      {1118, "Standard OCXO"}, {1119, "48 V"}, {1120, "Present"}, {1121, "PWM"},
      {1122, "On hardware or software default"}, {1123, "STANAG"}, {1124, "IRIG"},
      {1127, "Present"}};
  for (const auto& [id, text] : shown) EXPECT_EQ(dialog->ControlText(id), text) << id;
  Post(AppMsg::UPDATE_MEMBERS, 67, 0, std::make_unique<CRecordPayload>(Bytes(9, 0)));
  EXPECT_EQ(dialog->ControlText(1128), "-1") << "a short record is dropped";
  QTest::keyClick(dialog, Qt::Key_Return);
  Pump();
  EXPECT_FALSE(IsOpen(S::kVersion));
  EXPECT_FALSE(m_window->IsLocked());

  m_window->OnCommand(kCmdClockVersion);
  ASSERT_TRUE(IsOpen(S::kVersion));
  Post(AppMsg::LINK_ERROR);
  EXPECT_FALSE(IsOpen(S::kVersion)) << "link loss closes it";
}
}  // namespace
