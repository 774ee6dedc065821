#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QWidget>

#include <vector>

#include "main/AlarmLog.h"
#include "main/AlarmStatusPage.h"
#include "alarmlog/AlarmRecordMaker.h"
#include "res/UiTestApp.h"

namespace {

class AlarmStatusPageTest : public CUiTest {
 protected:
  void SetUp() override {
    owner.setGeometry(100, 100, 600, 120);
    owner.show();
    page.SetShiftPagesBelow([this](int delta) { shifts.push_back(delta); });
    page.Create();
  }

  void ShowPage() {
    page.setGeometry(100, 250, 600, page.height());
    page.show();
    QApplication::processEvents();
  }

  void Mouse(QEvent::Type type, int y, Qt::MouseButtons buttons) {
    const QPointF local(50, y);
    QMouseEvent e(type, local, page.mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&page, &e);
  }

  QWidget owner;
  CAlarmStatusPage page{&owner};
  std::vector<int> shifts;
};

}  // namespace

TEST_F(AlarmStatusPageTest, ColumnsTitlesAndWidthsFollowTheListWidth) {
  QTreeWidget* list = page.List();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->columnCount(), 8);
  const char* titles[] = {"PC Date", "Clock Date", "A/D", "Ref",
                          "Alarm Type", "Urg/Nurg", "ID", "Clock Name"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list->headerItem()->text(i).toStdString(), titles[i]);

  const int w = list->contentsRect().width();
  const int a = w / 8, r = (w - 4 * a) / 4;
  ASSERT_GT(a, 28) << "the template gives a list wide enough for every column";
  const int expected[] = {a + 10, a + 32, r - 13, r - 15, a, r + 15, r - 17, a - 28};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list->columnWidth(i), expected[i]) << "column " << i;
  EXPECT_EQ(page.PageOffset(), -1);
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
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 8; ++j)
      EXPECT_EQ(list->topLevelItem(i)->text(j).toStdString(), log.Field(i, j))
          << "row " << i << " column " << j;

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

  EXPECT_TRUE(page.ProposeHeight(startHeight + 40));
  EXPECT_EQ(page.height(), startHeight + 40);
  EXPECT_EQ(list->height(), listHeight + 40);
  EXPECT_EQ(page.geometry().topLeft(), before.topLeft());
  EXPECT_EQ(page.width(), before.width());

  EXPECT_FALSE(page.ProposeHeight(CAlarmStatusPage::kMinHeight - 1));
  EXPECT_EQ(page.height(), startHeight + 40);
  EXPECT_TRUE(page.ProposeHeight(CAlarmStatusPage::kMinHeight));
  EXPECT_EQ(page.height(), CAlarmStatusPage::kMinHeight);
  EXPECT_EQ(list->height(), listHeight + CAlarmStatusPage::kMinHeight - startHeight);
  EXPECT_EQ(shifts, (std::vector<int>{40, CAlarmStatusPage::kMinHeight - startHeight - 40}));
}

TEST_F(AlarmStatusPageTest, DraggingTheBottomEdgeResizes) {
  ShowPage();
  const int startHeight = page.height();
  const int edge = startHeight - 2;
  Mouse(QEvent::MouseButtonPress, edge, Qt::LeftButton);
  Mouse(QEvent::MouseMove, edge + 25, Qt::LeftButton);
  Mouse(QEvent::MouseMove, edge + 15, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, edge + 15, Qt::NoButton);
  Mouse(QEvent::MouseMove, edge + 60, Qt::NoButton);  // released: no effect
  EXPECT_EQ(page.height(), startHeight + 15);
  EXPECT_EQ(shifts, (std::vector<int>{25, -10}));

  // A drag that would go below 80 pixels stops the page where it was.
  Mouse(QEvent::MouseButtonPress, page.height() - 2, Qt::LeftButton);
  Mouse(QEvent::MouseMove, -500, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, -500, Qt::NoButton);
  EXPECT_EQ(page.height(), startHeight + 15);
  EXPECT_EQ(shifts.size(), 2u);
}

TEST_F(AlarmStatusPageTest, HiddenPageKeepsItsHeight) {
  const int startHeight = page.height();
  EXPECT_FALSE(page.ProposeHeight(startHeight + 30));
  EXPECT_EQ(page.height(), startHeight);
  EXPECT_TRUE(shifts.empty());
}
