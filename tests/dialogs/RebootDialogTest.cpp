// Clock -> Reboot on its own: OK asks the owner for the reboot and counts down 30 seconds, the
// tick after 0 asks the owner to close it; Cancel only while the owner allows it; deleting the
// dialog mid-countdown stops its timer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/RebootDialog.h"
#include "support/PostedList.h"
#include "support/PumpUntil.h"
#include "support/UiTestApp.h"

namespace {
constexpr int kIdRemaining = 1160;

class RebootDialogTest : public CUiTest {
 protected:
  const CPostedList::CPosted kRebootAsked{AppMsg::CLOCK_REINIT, 1, 0};
  const CPostedList::CPosted kCloseAsked{AppMsg::CLOCK_REINIT, 2, 0};

  RebootDialogTest() {
    m_dialog = std::make_unique<CRebootDialog>(m_owner);
    m_dialog->show();
  }
  void Press(Qt::Key key) {
    QTest::keyClick(m_dialog.get(), key);
    QCoreApplication::processEvents();
  }
  // The owner's answer to CLOCK_REINIT (1, 0): both buttons off while the command is pending.
  void OwnerFreezes() {
    m_dialog->EnableControl(1, false);
    m_dialog->EnableControl(2, false);
  }

  CPostedList m_owner;
  std::unique_ptr<CRebootDialog> m_dialog;
};

TEST_F(RebootDialogTest, CountsDownFrom29To0ThenAsksToBeClosed) {
  EXPECT_EQ(m_dialog->ControlText(1101), "Are you sure you want to reboot the Tessivon Clock ?");
  EXPECT_EQ(m_dialog->ControlText(kIdRemaining), "");
  m_dialog->SetTickPeriodMs(3600 * 1000);  // the test gives the seconds itself
  Press(Qt::Key_Return);
  ASSERT_EQ(m_owner.posted, std::vector{kRebootAsked});
  EXPECT_TRUE(m_dialog->IsCountingDown());
  EXPECT_EQ(m_dialog->m_remaining, 30);
  OwnerFreezes();

  for (int second = 29; second >= 0; --second) {
    m_dialog->OnRemainTime();
    EXPECT_EQ(m_dialog->ControlText(kIdRemaining),
              "Remaining Time : " + std::to_string(second) + " sec.");
  }
  EXPECT_EQ(m_owner.posted.size(), 1u) << "30 ticks, no close yet";
  m_dialog->OnRemainTime();  // the 31st
  EXPECT_EQ(m_owner.posted, (std::vector{kRebootAsked, kCloseAsked}));
  EXPECT_FALSE(m_dialog->IsCountingDown());
  EXPECT_TRUE(m_dialog->IsControlEnabled(2));
  EXPECT_EQ(m_dialog->ControlText(kIdRemaining), "Remaining Time : 0 sec.");
  m_dialog->OnRemainTime();  // a tick queued before the timer stopped
  EXPECT_EQ(m_owner.posted.size(), 2u);
}

TEST_F(RebootDialogTest, CancelOnlyWhileTheOwnerAllowsIt) {
  Press(Qt::Key_Escape);
  EXPECT_EQ(m_owner.posted, std::vector{kCloseAsked});
  m_owner.posted.clear();
  m_dialog->SetTickPeriodMs(3600 * 1000);
  Press(Qt::Key_Return);
  Press(Qt::Key_Return);  // before the owner froze it: the countdown does not start again
  EXPECT_EQ(m_owner.posted, std::vector{kRebootAsked});
  OwnerFreezes();
  Press(Qt::Key_Escape);
  EXPECT_EQ(m_owner.posted, std::vector{kRebootAsked});
  EXPECT_TRUE(m_dialog->IsCountingDown());
}

// The timer's own ticks drive the whole countdown (a short period stands for the second).
TEST_F(RebootDialogTest, TimerTicksReachTheDialog) {
  m_dialog->SetTickPeriodMs(2);
  Press(Qt::Key_Return);
  OwnerFreezes();
  ASSERT_TRUE(PumpUntil([&] { return m_owner.posted.size() == 2; }));
  EXPECT_EQ(m_owner.posted.back(), kCloseAsked);
  EXPECT_EQ(m_dialog->ControlText(kIdRemaining), "Remaining Time : 0 sec.");
}

// The owner may delete the dialog at any moment of the countdown (its command ended).
TEST_F(RebootDialogTest, DeletedMidCountdownStopsTheTimer) {
  m_dialog->SetTickPeriodMs(1);
  Press(Qt::Key_Return);
  ASSERT_TRUE(PumpUntil([&] { return m_dialog->m_remaining < 25; }));
  m_dialog.reset();
  QTest::qWait(20);  // ticks still queued, or posted by a worker that would outlive the dialog
  EXPECT_EQ(m_owner.posted, std::vector{kRebootAsked});
}

// The owner closes a dialog by hiding it and deleting it later: the countdown ends at the hide.
TEST_F(RebootDialogTest, HiddenByTheOwnerStopsCounting) {
  m_dialog->SetTickPeriodMs(1);
  Press(Qt::Key_Return);
  ASSERT_TRUE(PumpUntil([&] { return m_dialog->m_remaining < 29; }));
  m_dialog->hide();
  EXPECT_FALSE(m_dialog->IsCountingDown());
  QTest::qWait(60);
  EXPECT_EQ(m_owner.posted, std::vector{kRebootAsked}) << "no close asked for";
}
}  // namespace
