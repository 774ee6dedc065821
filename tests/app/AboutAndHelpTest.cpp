#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include "AppTestSupport.h"
#include "app/AboutDialog.h"
#include "app/HelpDialog.h"
#include "platform/widgets/HelpViewer.h"

namespace {
TEST(AboutDialog, EveryWayOutPostsAboutBoxOnce) {
  for (bool viaOk : {true, false}) {
    SCOPED_TRACE(viaOk ? "OK" : "Escape");
    CRecordingTarget owner;
    CAboutDialog about(owner);
    about.ShowModeless();
    EXPECT_EQ(about.ControlText(1054), "Calvoran\nVersion 1.0.1.3");
    if (viaOk)
      about.ControlAs<QAbstractButton>(1)->click();
    else
      static_cast<QDialog&>(about).reject();  // Escape or the close box
    EXPECT_FALSE(about.isVisible());
    ASSERT_EQ(owner.seen.size(), 1u);
    EXPECT_EQ(owner.seen[0].id, AppMsg::ABOUT_BOX);
    EXPECT_EQ(owner.seen[0].wParam, 0);
    EXPECT_EQ(owner.seen[0].lParam, 0);
  }
}

TEST(HelpDialog, ShowsCaptionAndTextAndQuits) {
  CHelpDialog help("Profile Help", "one\r\n\ttwo\r\n", nullptr);
  help.Create();
  EXPECT_EQ(help.windowTitle(), "Profile Help");
  EXPECT_EQ(help.ControlAs<QPlainTextEdit>(1390)->toPlainText(), "one\n\ttwo\n");
  help.show();
  help.ControlAs<QAbstractButton>(2)->click();  // "Quitter"
  EXPECT_EQ(help.result(), IDCANCEL);
  EXPECT_FALSE(help.isVisible());
}

class HelpViewerTest : public ::testing::Test {
 protected:
  CTestRegistry m_dirs;  // only for its folder
  CScriptedPrompts m_prompts;
  QString Folder(const char* name) {
    const QString path = QString::fromStdString(m_dirs.File(name));
    QDir().mkpath(path);
    return path;
  }
};

TEST_F(HelpViewerTest, OpensTheFirstHelpFileFound) {
  const QString empty = Folder("a"), withFile = Folder("b"), alsoFile = Folder("c");
  for (const QString& dir : {withFile, alsoFile}) {
    QFile f(dir + "/tessivon.chm");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QStringList opened;
  CHelpViewer viewer({empty, withFile, alsoFile}, [&](const QString& p) {
    opened << p;
    return true;
  });
  EXPECT_TRUE(viewer.Open());
  EXPECT_EQ(opened, QStringList{withFile + "/tessivon.chm"});
  EXPECT_TRUE(m_prompts.shown.empty());
}

TEST_F(HelpViewerTest, MissingFileOrViewerIsToldAndNothingElseHappens) {
  const QString empty = Folder("a");
  int calls = 0;
  CHelpViewer missing({empty}, [&](const QString&) { return ++calls, true; });
  EXPECT_FALSE(missing.Open());
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(m_prompts.shown.size(), 1u);
  EXPECT_NE(m_prompts.shown[0].text.find("tessivon.chm was not found"), std::string::npos);
  EXPECT_NE(m_prompts.shown[0].text.find(empty.toStdString()), std::string::npos);

  QFile f(empty + "/tessivon.chm");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  CHelpViewer noViewer({empty}, [](const QString&) { return false; });
  EXPECT_FALSE(noViewer.Open());
  ASSERT_EQ(m_prompts.shown.size(), 2u);
  EXPECT_NE(m_prompts.shown[1].text.find("No program able to show tessivon.chm"),
            std::string::npos);
}
}  // namespace
