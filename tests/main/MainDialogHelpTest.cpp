// Help -> Contents and F1: the manual in the help window, beside a main window that goes on.

#include <QApplication>
#include <QTextBrowser>
#include <QTest>

#include "main/MainDialogTestFixture.h"
#include "platform/widgets/HelpWindow.h"
#include "res/MenuResource.h"

namespace {
class MainDialogHelpTest : public CMainDialogFixture {
 protected:
  ~MainDialogHelpTest() override { delete CHelpWindow::Current(); }

  static bool ManualShown() {
    CHelpWindow* help = CHelpWindow::Current();
    return help && help->isVisible() &&
           help->Browser()->source().toLocalFile().endsWith("/share/doc/calvoran/manual/index.html");
  }
};

TEST_F(MainDialogHelpTest, F1AndHelpContentsShowTheManualWithoutBlocking) {
  Open();
  m_window->activateWindow();
  Pump();
  QTest::keyClick(m_window.get(), Qt::Key_F1);
  Pump();
  EXPECT_TRUE(ManualShown());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the help window is modeless";
  EXPECT_TRUE(BoxTexts().empty());

  delete CHelpWindow::Current();
  m_window->OnCommand(kCmdHelpContents);
  EXPECT_TRUE(ManualShown());
  // The main window goes on while help is open.
  Post(AppMsg::PUT_LED_DC_ON);
  EXPECT_TRUE(m_window->IsLampGreen(ELamp::kLink));
}
}  // namespace
