/*
 * Tests the main menu built by CMenuState on a QMainWindow's menu bar. Every command id must exist
 * under its popup with its text. Triggering an item emits Command with its id but leaves check
 * marks to CheckItem, and disabled items emit nothing. Toolbar buttons built from the template
 * must be the very same QAction objects, so they share enabled and checked state with the menu.
 * The fixture records every emitted id in m_commands.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "platform/widgets/MenuState.h"
#include "platform/widgets/ToolBarBuilder.h"
#include "support/UiTestApp.h"

namespace {
class MenuTest : public CUiTest {
 protected:
  // Built per test, so each test starts from a fresh menu with nothing checked or disabled.
  MenuTest() {
    m_menu.Build(m_window.menuBar(), MainMenuTemplate());
    QObject::connect(&m_menu, &CMenuState::Command,
                     [this](unsigned id) { m_commands.push_back(id); });
  }
  QMainWindow m_window;
  CMenuState m_menu;
  std::vector<unsigned> m_commands;
};
}  // namespace

TEST_F(MenuTest, HasEveryCommandUnderItsPopup) {
  struct Item {
    unsigned id;
    const char* popup;
    const char* text;
  };
  // The size check below also rules out extra actions that are not in this table.
  const Item items[] = {
      {32793, "&File", "Clear Alarms"},          {32847, "&File", "Save archive as"},
      {32848, "&File", "Print archive"},         {57665, "&File", "Exit"},
      {32856, "&GPS", "&Mode"},                  {32784, "&GPS", "&Positionning"},
      {32785, "&GPS", "&Date and hour"},         {32836, "&GPS", "&Antenna delay correction"},
      {32857, "&Time", "&Reference"},            {32791, "&Time", "&Internal date and Hour"},
      {32819, "&Time", "Leap &second"},          {32866, "&Clock", "&Reboot"},
      {32786, "&Clock", "&Clock characteristics"}, {32788, "&Clock", "&Kalman Parameters"},
      {32775, "&Display", "Date"},               {32776, "&Display", "Hour"},
      {32777, "&Display", "&Format"},            {32778, "&Display", "&GPS status"},
      {32779, "&Display", "Alarms"},             {32780, "&Display", "Global &status"},
      {32843, "&Setup", "Serial link"},          {32794, "&Setup", "Load Flash"},
      {32870, "&Setup", "TOD &link output"},     {32823, "&Setup", "TOD &emission period"},
      {32855, "&Setup", "&Disciplining"},        {32837, "&Setup", "&Alarm limits"},
      {32787, "&Setup", "Network"},              {32860, "&Password", "&Enter"},
      {32863, "&Password", "&Modify"},           {32864, "&Password", "Clear"},
      {32867, "&Help", "&Contents      F1"},     {32804, "&Help", "Clock &version"},
      {32868, "&Help", "&About Calvoran"},
  };
  EXPECT_EQ(m_menu.Actions().size(), std::size(items));
  for (const Item& it : items) {
    QAction* a = m_menu.Action(it.id);
    ASSERT_NE(a, nullptr) << it.id;
    EXPECT_EQ(a->text(), it.text) << it.id;
    bool underPopup = false;
    // Finds a top-level entry with the popup's text whose submenu contains this exact action.
    for (QAction* top : m_window.menuBar()->actions())
      if (top->text() == it.popup && top->menu()->actions().contains(a)) underPopup = true;
    EXPECT_TRUE(underPopup) << it.id;
  }
}

TEST_F(MenuTest, ChoosingAnItemLeavesTheCheckMarkToTheHandler) {
  QAction* date = m_menu.Action(kCmdShowDate);
  // Triggering emits the id but does not toggle the check mark.
  date->trigger();
  EXPECT_EQ(m_commands, std::vector<unsigned>{kCmdShowDate});
  EXPECT_FALSE(m_menu.IsChecked(kCmdShowDate));
  EXPECT_FALSE(date->isChecked());

  m_menu.CheckItem(kCmdShowDate, true);
  EXPECT_TRUE(date->isChecked());
  // Triggering an item that is already checked also leaves it checked.
  date->trigger();
  EXPECT_TRUE(m_menu.IsChecked(kCmdShowDate));
  EXPECT_TRUE(date->isChecked());

  // A plain item can be checked too.
  m_menu.CheckItem(kCmdReboot, true);
  EXPECT_TRUE(m_menu.IsChecked(kCmdReboot));
  EXPECT_TRUE(m_menu.Action(kCmdReboot)->isChecked());
}

TEST_F(MenuTest, GrayedItemsSendNothing) {
  m_menu.EnableItem(kCmdReboot, false);
  EXPECT_FALSE(m_menu.IsEnabled(kCmdReboot));
  m_menu.Action(kCmdReboot)->trigger();
  EXPECT_TRUE(m_commands.empty());
  m_menu.EnableItem(kCmdReboot, true);
  m_menu.Action(kCmdReboot)->trigger();
  EXPECT_EQ(m_commands, std::vector<unsigned>{kCmdReboot});
  // An unknown id reports as neither enabled nor checked.
  EXPECT_FALSE(m_menu.IsEnabled(4242));
  EXPECT_FALSE(m_menu.IsChecked(4242));
}

TEST_F(MenuTest, ToolBarButtonsAreTheMenuItems) {
  QToolBar* bar = BuildToolBar(m_menu, MainToolBarTemplate(), &m_window);
  const QList<QAction*> actions = bar->actions();
  ASSERT_EQ(actions.size(), 6);
  // 0 marks the separator. The first three buttons are checkable page selectors.
  const unsigned ids[] = {kCmdGlobalStatusPage, kCmdAlarmPage, kCmdGpsStatusPage, 0,
                          kCmdPrintArchive, kCmdHelpContents};
  const char* tips[] = {"Global status", "Alarms", "GPS status", "", "Print archive",
                        "Help contents"};
  for (int i = 0; i < 6; ++i) {
    if (ids[i] == 0) {
      EXPECT_TRUE(actions[i]->isSeparator());
      continue;
    }
    // Same pointer as the menu's action, so state set through the menu shows on the button.
    EXPECT_EQ(actions[i], m_menu.Action(ids[i])) << i;
    EXPECT_EQ(actions[i]->toolTip(), tips[i]);
    EXPECT_EQ(actions[i]->isCheckable(), i < 3) << i;
    EXPECT_FALSE(actions[i]->icon().isNull()) << i;
  }
  EXPECT_EQ(bar->iconSize(), QSize(16, 15));
  // Pressed exactly while the menu item is checked.
  m_menu.CheckItem(kCmdAlarmPage, true);
  EXPECT_TRUE(actions[1]->isChecked());
  // The button stays pressed after a trigger and emits the same command as the menu item.
  actions[1]->trigger();
  EXPECT_TRUE(actions[1]->isChecked());
  EXPECT_EQ(m_commands, std::vector<unsigned>{kCmdAlarmPage});
}
