// The status pages stacked below the main window: shown pages go to the bottom, a hidden page
// lets the ones below it move up, and moving the main window drags the shown pages along.

#include "main/AlarmStatusPage.h"
#include "main/MainDialogTestFixture.h"
#include "res/MenuResource.h"

namespace {
// The helpers compare frame geometry, borders and title bar included, because page offsets are
// measured from the main window's frame top.
class MainDialogPagesTest : public CMainDialogFixture {
 protected:
  QRect Outer(EPage page) const { return m_window->PageWindow(page)->frameGeometry(); }
  int Height(EPage page) const { return Outer(page).height(); }
  int MainTop() const { return m_window->frameGeometry().top(); }
  int MainHeight() const { return m_window->frameGeometry().height(); }
  // A shown page sits at the main window's frame top plus its offset, flush with its left edge and
  // just as wide. For example, the first page shown gets offset MainHeight(), directly under the
  // main window.
  void ExpectPlacedAt(EPage page, int offset) const {
    EXPECT_EQ(m_window->PageOffset(page), offset);
    EXPECT_TRUE(m_window->PageWindow(page)->isVisible());
    EXPECT_EQ(Outer(page).top(), MainTop() + offset);
    EXPECT_EQ(Outer(page).left(), m_window->frameGeometry().left());
    EXPECT_EQ(Outer(page).width(), m_window->frameGeometry().width());
  }
};

// Pages stack in the order their commands arrive, not in menu order. Here Global, Alarms and GPS
// get offsets H, H+g and H+g+a, where H is the main height and g and a are the Global and Alarms
// heights.
TEST_F(MainDialogPagesTest, ShownPagesStackInTheOrderShown) {
  Open();
  m_window->OnCommand(kCmdGlobalStatusPage);
  m_window->OnCommand(kCmdAlarmPage);
  m_window->OnCommand(kCmdGpsStatusPage);
  ExpectPlacedAt(EPage::kGlobalStatus, MainHeight());
  ExpectPlacedAt(EPage::kAlarms, MainHeight() + Height(EPage::kGlobalStatus));
  ExpectPlacedAt(EPage::kGpsStatus,
                 MainHeight() + Height(EPage::kGlobalStatus) + Height(EPage::kAlarms));
  for (unsigned id : {kCmdGlobalStatusPage, kCmdAlarmPage, kCmdGpsStatusPage}) {
    EXPECT_TRUE(m_window->IsMenuChecked(id));
    EXPECT_TRUE(m_window->IsToolButtonPressed(id));
  }
  // Display only, except the alarm list which scrolls.
  EXPECT_FALSE(m_window->PageWindow(EPage::kGlobalStatus)->isEnabled());
  EXPECT_FALSE(m_window->PageWindow(EPage::kGpsStatus)->isEnabled());
  EXPECT_TRUE(m_window->PageWindow(EPage::kAlarms)->isEnabled());
}

// Starting from Global, GPS and Alarms, hiding GPS sets its offset to -1 and lifts Alarms by
// exactly the GPS height, while Global above it stays at MainHeight().
TEST_F(MainDialogPagesTest, HidingTheMiddlePageMovesOnlyThePageBelowIt) {
  Open();
  m_window->OnCommand(kCmdGlobalStatusPage);
  m_window->OnCommand(kCmdGpsStatusPage);
  m_window->OnCommand(kCmdAlarmPage);
  const int gpsHeight = Height(EPage::kGpsStatus);
  const int alarmOffset = m_window->PageOffset(EPage::kAlarms);

  m_window->OnCommand(kCmdGpsStatusPage);  // the middle one
  EXPECT_EQ(m_window->PageOffset(EPage::kGpsStatus), -1);
  EXPECT_FALSE(m_window->PageWindow(EPage::kGpsStatus)->isVisible());
  EXPECT_FALSE(m_window->IsMenuChecked(kCmdGpsStatusPage));
  EXPECT_FALSE(m_window->IsToolButtonPressed(kCmdGpsStatusPage));
  ExpectPlacedAt(EPage::kGlobalStatus, MainHeight());
  ExpectPlacedAt(EPage::kAlarms, alarmOffset - gpsHeight);

  // Shown again, it goes to the bottom.
  m_window->OnCommand(kCmdGpsStatusPage);
  ExpectPlacedAt(EPage::kAlarms, alarmOffset - gpsHeight);
  ExpectPlacedAt(EPage::kGpsStatus, alarmOffset - gpsHeight + Height(EPage::kAlarms));
}

// A move shifts only the shown pages, in the order they were shown; the GPS page was never shown
// and keeps the geometry it had before.
TEST_F(MainDialogPagesTest, MovingTheMainWindowDragsShownPagesOnly) {
  Open();
  m_window->OnCommand(kCmdAlarmPage);
  m_window->OnCommand(kCmdGlobalStatusPage);
  const QRect gpsBefore = Outer(EPage::kGpsStatus);  // never shown

  // Pump lets the move reach the window and its pages before the positions are checked.
  m_window->move(m_window->pos() + QPoint(37, 55));
  Pump();
  ExpectPlacedAt(EPage::kAlarms, MainHeight());
  ExpectPlacedAt(EPage::kGlobalStatus, MainHeight() + Height(EPage::kAlarms));
  EXPECT_EQ(Outer(EPage::kGpsStatus), gpsBefore);
  EXPECT_FALSE(m_window->PageWindow(EPage::kGpsStatus)->isVisible());
}

// The alarm page is second of three. Growing it by 30 pixels leaves GPS above it in place and
// pushes Global below it down by the same 30.
TEST_F(MainDialogPagesTest, AlarmPageHeightChangeShiftsOnlyThePagesBelowIt) {
  Open();
  m_window->OnCommand(kCmdGpsStatusPage);
  m_window->OnCommand(kCmdAlarmPage);
  m_window->OnCommand(kCmdGlobalStatusPage);
  const int gpsOffset = m_window->PageOffset(EPage::kGpsStatus);
  const int globalOffset = m_window->PageOffset(EPage::kGlobalStatus);

  // The user drags the alarm page's bottom edge 30 pixels down.
  auto* alarms = static_cast<CAlarmStatusPage*>(m_window->PageWindow(EPage::kAlarms));
  const int alarmHeight = Height(EPage::kAlarms);
  // ProposeHeight reports whether the new height was taken; the offset checks below only make
  // sense if it was.
  ASSERT_TRUE(alarms->ProposeHeight(alarms->height() + 30));
  EXPECT_EQ(Height(EPage::kAlarms), alarmHeight + 30);
  ExpectPlacedAt(EPage::kGpsStatus, gpsOffset);  // above the alarm page: stays
  ExpectPlacedAt(EPage::kGlobalStatus, globalOffset + 30);
}
}  // namespace
