/*
 * Exercises CAlarmStatusPage inside a shown owner widget. Column widths must fit their titles and
 * texts at the default font and at an enlarged one. Refresh mirrors a CAlarmLog row by row,
 * appending new records and rebuilding when the log has shrunk. ProposeHeight and drags of the
 * bottom edge resize the page down to kMinHeight, and each accepted change is reported as a signed
 * delta through the callback given to SetShiftPagesBelow. The fixture stores those deltas in
 * `shifts`, so tests compare the exact sequence of changes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QAbstractItemDelegate>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWidget>

#include <vector>

#include "main/AlarmLog.h"
#include "main/AlarmStatusPage.h"
#include "support/AlarmRecordMaker.h"
#include "support/UiTestApp.h"

namespace {

class AlarmStatusPageTest : public CUiTest {
 protected:
  // The owner is shown first, and the callback is registered before Create, so every delta the
  // page reports from then on lands in `shifts`.
  void SetUp() override {
    owner.setGeometry(100, 100, 600, 120);
    owner.show();
    page.SetShiftPagesBelow([this](int delta) { shifts.push_back(delta); });
    page.Create();
  }

  // Keeps the page's current height, puts it below the owner and processes events so layout and
  // geometry are settled before a test reads heights or sends mouse events.
  void ShowPage() {
    page.setGeometry(100, 250, 600, page.height());
    page.show();
    QApplication::processEvents();
  }

  // `y` is in page coordinates and x is always 50. The event's own button is always LeftButton,
  // while `buttons` is the state held during the event, so a move with NoButton counts as a move
  // after release. sendEvent delivers synchronously, so the page has reacted when this returns.
  void Mouse(QEvent::Type type, int y, Qt::MouseButtons buttons) {
    const QPointF local(50, y);
    QMouseEvent e(type, local, page.mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&page, &e);
  }

  QWidget owner;
  CAlarmStatusPage page{&owner};
  // One entry per height change the page reports, in order, as new height minus old height.
  std::vector<int> shifts;
};

}  // namespace

// Every title and text shows whole in the list's own font, whatever its size.
TEST_F(AlarmStatusPageTest, ColumnsAreAsWideAsTheirTitlesAndTextsNeed) {
  QTreeWidget* list = page.List();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->columnCount(), 8);
  const char* titles[] = {"PC Date", "Clock Date", "A/D", "Ref",
                          "Alarm Type", "Urg/Nurg", "ID", "Clock Name"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list->headerItem()->text(i).toStdString(), titles[i]);
  // Before any Refresh the page reports an offset of -1.
  EXPECT_EQ(page.PageOffset(), -1);

  CAlarmLog log;
  // The "?\?" escapes keep the question marks from forming trigraphs, so the clock date really is
  // a run of question marks.
  log.Add(Rec({"12/12/26  18:05:09", "?\?/?\?/?\?\?\?  ?\?:?\?:?\?", " ", "", "Begin Calvoran",
               " ", " ", "Observatory main clock"}));
  log.Add(Rec({"12/12/26  18:05:10", "12/12/2026  18:05:10  ", "A", "U",
               "Option card distribution", "URG", " ", "Observatory main clock"}));
  // Size 0 leaves the default font. Size 14 enlarges the page font after Refresh, so the columns
  // must re-fit on a font change and not only when records arrive.
  for (int pointSize : {0, 14}) {
    SCOPED_TRACE(pointSize);
    page.Refresh(log);
    if (pointSize) {  // the desktop's font changes under a page that shows records
      QFont big = page.font();
      big.setPointSize(pointSize);
      page.setFont(big);
    }
    for (int i = 0; i < 8; ++i) {
      // The header's size hint is the width the title needs.
      EXPECT_GE(list->columnWidth(i), list->header()->sectionSizeHint(i)) << "title " << i;
      for (int row = 0; row < 2; ++row) {
        // What the list's own delegate needs to draw the text unelided.
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.font = list->font();
        option.fontMetrics = list->fontMetrics();
        const QModelIndex index = list->model()->index(row, i);
        EXPECT_GE(list->columnWidth(i), list->itemDelegate()->sizeHint(option, index).width())
            << "row " << row << " column " << i;
      }
    }
  }
}

TEST_F(AlarmStatusPageTest, RefreshShowsEveryRecordOldestOnTop) {
  CAlarmLog log;
  log.Add(Rec({"03/07/01  14:05:09", "?\?/?\?/?\?\?\?  ?\?:?\?:?\?", " ", "", "Begin Calvoran",
               " ", " ", "Main"}));
  log.Add(Rec({"03/07/01  14:05:10", " 3/07/2001   9:05:04  ", "A", "G", "Gps card", "URG", " ",
               "Main"}));
  log.Add(Rec({"03/07/01  14:05:11", " 3/07/2001   9:05:05  ", "D", "G", "Gps card", "URG", " ",
               "Main"}));
  page.Refresh(log);
  QTreeWidget* list = page.List();
  ASSERT_EQ(list->topLevelItemCount(), 3);
  // Row i holds record i as added, so the oldest record is row 0, and each of the 8 cells equals
  // log.Field(i, j).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 8; ++j)
      EXPECT_EQ(list->topLevelItem(i)->text(j).toStdString(), log.Field(i, j))
          << "row " << i << " column " << j;

  // An empty log empties the list rather than leaving the old rows.
  log.Clear();
  page.Refresh(log);
  EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST_F(AlarmStatusPageTest, HeightChangesDownToEightyPixelsAndShiftsPagesBelow) {
  ShowPage();
  QTreeWidget* list = page.List();
  const int startHeight = page.height();
  const int listHeight = list->height();
  const QRect before = page.geometry();
  ASSERT_GT(startHeight, CAlarmStatusPage::kMinHeight);

  // Growing by 40 moves only the bottom edge: the list grows by the same 40, while the top-left
  // corner and the width stay put.
  EXPECT_TRUE(page.ProposeHeight(startHeight + 40));
  EXPECT_EQ(page.height(), startHeight + 40);
  EXPECT_EQ(list->height(), listHeight + 40);
  EXPECT_EQ(page.geometry().topLeft(), before.topLeft());
  EXPECT_EQ(page.width(), before.width());

  // One pixel below the minimum is refused outright. The height keeps its last value and no delta
  // is reported.
  EXPECT_FALSE(page.ProposeHeight(CAlarmStatusPage::kMinHeight - 1));
  EXPECT_EQ(page.height(), startHeight + 40);
  EXPECT_TRUE(page.ProposeHeight(CAlarmStatusPage::kMinHeight));
  EXPECT_EQ(page.height(), CAlarmStatusPage::kMinHeight);
  EXPECT_EQ(list->height(), listHeight + CAlarmStatusPage::kMinHeight - startHeight);
  // The deltas are +40 and then the step from startHeight + 40 down to kMinHeight. For example,
  // with a start of 150 and kMinHeight 80, shifts is {40, -110}.
  EXPECT_EQ(shifts, (std::vector<int>{40, CAlarmStatusPage::kMinHeight - startHeight - 40}));
}

TEST_F(AlarmStatusPageTest, DraggingTheBottomEdgeResizes) {
  ShowPage();
  const int startHeight = page.height();
  // Two pixels above the bottom edge, which is inside the area that starts a resize.
  const int edge = startHeight - 2;
  Mouse(QEvent::MouseButtonPress, edge, Qt::LeftButton);
  Mouse(QEvent::MouseMove, edge + 25, Qt::LeftButton);
  Mouse(QEvent::MouseMove, edge + 15, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, edge + 15, Qt::NoButton);
  Mouse(QEvent::MouseMove, edge + 60, Qt::NoButton);  // released: no effect
  EXPECT_EQ(page.height(), startHeight + 15);
  // Each move reports the change since the last one, not since the press: +25 takes the page to
  // start + 25, and the move back to +15 reports -10.
  EXPECT_EQ(shifts, (std::vector<int>{25, -10}));

  // A drag that would go below 80 pixels stops the page where it was.
  Mouse(QEvent::MouseButtonPress, page.height() - 2, Qt::LeftButton);
  // y = -500 would make the height negative, below kMinHeight, so the drag is refused and nothing
  // more is reported.
  Mouse(QEvent::MouseMove, -500, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, -500, Qt::NoButton);
  EXPECT_EQ(page.height(), startHeight + 15);
  EXPECT_EQ(shifts.size(), 2u);
}

// ShowPage is never called here, so a proposal to a hidden page is refused and reports no delta.
TEST_F(AlarmStatusPageTest, HiddenPageKeepsItsHeight) {
  const int startHeight = page.height();
  EXPECT_FALSE(page.ProposeHeight(startHeight + 30));
  EXPECT_EQ(page.height(), startHeight);
  EXPECT_TRUE(shifts.empty());
}

// Rows come in as records are added; the view follows the newest unless the user scrolled back.
TEST_F(AlarmStatusPageTest, NewRecordsAppendAndStayInViewUnlessScrolledBack) {
  ShowPage();
  QTreeWidget* list = page.List();
  CAlarmLog log;
  // Names follow log.Count(), so "Event 40" is the 41st record, and after a Clear the names start
  // again at "Event 0".
  auto add = [&log](int n) {
    const std::size_t first = log.Count();
    for (int i = 0; i < n; ++i)
      log.Add(Rec({"12/12/26  18:05:09", "", "A", "G", "Event " + std::to_string(first + i),
                   "URG", " ", "Main"}));
  };
  // True only when the last row's rectangle lies wholly inside the viewport.
  auto newestVisible = [list] {
    const QRect row = list->visualItemRect(list->topLevelItem(list->topLevelItemCount() - 1));
    return list->viewport()->rect().contains(row);
  };
  add(1);
  page.Refresh(log);
  // The pointer is kept so the test can check that the first row's item survives the later
  // Refresh, i.e. rows are appended and not rebuilt.
  QTreeWidgetItem* first = list->topLevelItem(0);
  add(40);
  page.Refresh(log);
  // Lets the view carry out any pending scroll before its position is checked.
  QApplication::processEvents();
  ASSERT_EQ(list->topLevelItemCount(), 41);
  EXPECT_EQ(list->topLevelItem(0), first) << "rows already shown are kept";
  EXPECT_EQ(list->topLevelItem(40)->text(4).toStdString(), "Event 40");
  EXPECT_TRUE(newestVisible());

  // With the scroll bar at the top, five new rows must leave it at 0, so the newest row stays out
  // of view.
  list->verticalScrollBar()->setValue(0);  // the user reads older records
  add(5);
  page.Refresh(log);
  QApplication::processEvents();
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);
  EXPECT_FALSE(newestVisible());

  list->scrollToBottom();  // back at the end: followed again
  add(1);
  page.Refresh(log);
  QApplication::processEvents();
  EXPECT_TRUE(newestVisible());

  // A table that was replaced is shown anew, not appended to.
  log.Clear();
  add(2);
  page.Refresh(log);
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->topLevelItem(0)->text(4).toStdString(), "Event 0");
}
