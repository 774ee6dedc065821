/*
 * Tests the About box, the text help dialog, and the help viewer, which either offers a help file
 * to an outside viewer or shows the HTML manual in a help window. The viewer fixture makes folders
 * under a test registry's directory and writes a two-page manual there. It reads what is shown
 * through CHelpWindow::Current and deletes any window still open after each test. The last test
 * walks the manual that ships with the program, page by page.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

#include "AppTestSupport.h"
#include "app/AboutDialog.h"
#include "app/HelpDialog.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/HelpWindow.h"
#include "support/PumpUntil.h"

namespace {
// OK and reject are two separate ways out; each must post ABOUT_BOX exactly once, with both
// parameters zero.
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
  // CR LF in the given text shows as a plain LF, and tabs are kept.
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
  // CHelpWindow::Current outlives a single test, so a window left open would make Shown in a later
  // test see a stale page.
  ~HelpViewerTest() override {
    if (CHelpWindow* w = CHelpWindow::Current()) delete w;
  }
  CTestRegistry m_dirs;  // only for its folder
  CScriptedPrompts m_prompts;
  QString Folder(const char* name) {
    const QString path = QString::fromStdString(m_dirs.File(name));
    QDir().mkpath(path);
    return path;
  }
  static void Touch(const QString& path, const QByteArray& bytes = {}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A manual of two pages in `dir`.
  static void WriteManual(const QString& dir) {
    Touch(dir + "/index.html",
          "<html><head><title>Contents</title></head><body><a href=\"alarms.html\">Alarms</a></body></html>");
    Touch(dir + "/alarms.html", "<html><head><title>Alarms</title></head><body>The alarm page</body></html>");
  }
  // Gives the local path of the page in the visible help window, or an empty string when there is
  // no window or it is hidden.
  static QString Shown() {
    CHelpWindow* w = CHelpWindow::Current();
    return w && w->isVisible() ? w->Browser()->source().toLocalFile() : QString();
  }
};

// The viewer's answer may come later; until a viewer took it, the manual is what help shows.
TEST_F(HelpViewerTest, HelpFileGoesToAViewerAndTheManualServesOtherwise) {
  const QString empty = Folder("a"), withFile = Folder("b"), alsoFile = Folder("c");
  const QString manual = Folder("manual");
  Touch(withFile + "/tessivon.chm");
  Touch(alsoFile + "/tessivon.chm");
  WriteManual(manual);

  QStringList offered;
  std::function<void(bool)> answer;
  // The first list is searched for tessivon.chm and the second for the manual. The opener stores
  // its `done` callback so the test can answer later. Only the first folder holding the help file
  // is offered: `empty` is skipped and `alsoFile` is never reached.
  CHelpViewer viewer({empty, withFile, alsoFile}, {empty, manual},
                     [&](const QString& p, std::function<void(bool)> done) {
                       offered << p;
                       answer = std::move(done);
                     });
  viewer.Open();
  EXPECT_EQ(offered, QStringList{withFile + "/tessivon.chm"});
  EXPECT_EQ(Shown(), QString()) << "nothing shown before the desktop answered";
  // A viewer that accepts the file means no manual window appears.
  answer(true);
  EXPECT_EQ(Shown(), QString());

  viewer.Open();
  // On refusal the manual comes from the first manual folder that has index.html; `empty` has
  // none.
  answer(false);  // no viewer for the help file
  EXPECT_EQ(Shown(), manual + "/index.html");

  // Without a help file the manual shows at once; the viewer is not asked.
  offered.clear();
  CHelpViewer noFile({empty}, {manual}, [&](const QString& p, auto) { offered << p; });
  // Drops the window from the previous step, so Shown reflects only this Open.
  delete CHelpWindow::Current();
  noFile.Open();
  EXPECT_TRUE(offered.isEmpty());
  EXPECT_EQ(Shown(), manual + "/index.html");
  EXPECT_TRUE(m_prompts.shown.empty());
}

TEST_F(HelpViewerTest, NoManualIsToldWithTheFoldersSearched) {
  const QString empty = Folder("a"), alsoEmpty = Folder("b");
  // With no help file and no index.html in any manual folder, no window opens and one prompt is
  // shown. The prompt names the folders searched, the last of them included.
  CHelpViewer viewer({empty}, {empty, alsoEmpty}, nullptr);
  viewer.Open();
  EXPECT_EQ(CHelpWindow::Current(), nullptr);
  ASSERT_EQ(m_prompts.shown.size(), 1u);
  EXPECT_NE(m_prompts.shown[0].text.find("manual was not found"), std::string::npos);
  EXPECT_NE(m_prompts.shown[0].text.find(alsoEmpty.toStdString()), std::string::npos);
}

// The desktop is asked in the background: Open returns before the answer, which a desktop
// without a viewer for the type gives as an empty line.
TEST_F(HelpViewerTest, DesktopIsAskedWithoutWaiting) {
  const QString bin = Folder("bin"), withFile = Folder("help"), manual = Folder("manual");
  // This xdg-mime prints only an empty line. Put first on PATH, it stands for a desktop with no
  // viewer for the type.
  Touch(bin + "/xdg-mime", "#!/bin/sh\necho\n");
  QFile::setPermissions(bin + "/xdg-mime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Touch(withFile + "/tessivon.chm");
  WriteManual(manual);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.toLocal8Bit() + ":" + path);
  CHelpViewer viewer({withFile}, {manual}, &CHelpViewer::OpenWithDesktopViewer);
  viewer.Open();
  EXPECT_EQ(Shown(), QString());
  // The answer comes through the event loop, so events are pumped until the manual shows, for at
  // most 10 seconds.
  PumpUntil([&] { return !Shown().isEmpty(); }, std::chrono::seconds(10));
  qputenv("PATH", path);
  EXPECT_EQ(Shown(), manual + "/index.html");
}

TEST_F(HelpViewerTest, HelpWindowFollowsLinksGoesBackAndClosesOnEscape) {
  const QString manual = Folder("manual");
  WriteManual(manual);
  CHelpWindow* w = CHelpWindow::Show(manual + "/index.html");
  // The title is "Calvoran Help - " followed by the page's own <title>, and it changes as the page
  // changes.
  EXPECT_EQ(w->windowTitle(), "Calvoran Help - Contents");
  w->Browser()->setSource(QUrl::fromLocalFile(manual + "/alarms.html"));
  EXPECT_TRUE(w->Browser()->toPlainText().contains("The alarm page"));
  EXPECT_EQ(w->windowTitle(), "Calvoran Help - Alarms");
  // Help asked again: the same window, back at the contents.
  EXPECT_EQ(CHelpWindow::Show(manual + "/index.html"), w);
  EXPECT_EQ(Shown(), manual + "/index.html");

  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(w, &escape);
  // Escape only schedules deletion, so deferred deletes must run before Current reads null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CHelpWindow::Current(), nullptr);
}

// The manual as built with the program: every page reachable from the contents, every link
// leading to a page that exists.
TEST_F(HelpViewerTest, BuiltManualLinksResolve) {
  // With no help-file folders, FindManual searches only ManualFolders and returns the path of
  // index.html.
  const QString index = CHelpViewer({}, CHelpViewer::ManualFolders(), nullptr).FindManual();
  ASSERT_FALSE(index.isEmpty()) << "the build copies the manual beside the program";
  const QDir dir = QFileInfo(index).dir();
  QStringList toVisit{QStringLiteral("index.html")}, seen;
  // The capture stops at '#', '"' or ':', so a page's anchor is cut off, and hrefs with a ':'
  // before any '#' fail the whole pattern and are not followed.
  const QRegularExpression href(R"re(href="([^"#:]+)(#[^"]*)?")re");
  while (!toVisit.isEmpty()) {
    const QString page = toVisit.takeFirst();
    if (seen.contains(page)) continue;
    seen << page;
    QFile f(dir.filePath(page));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page.toStdString() << " is linked but missing";
    // Files that are not HTML only need to open; they are not searched for titles or links.
    if (!page.endsWith(".html")) continue;  // the style sheet: present is enough
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains("<title>")) << page.toStdString();
    for (auto it = href.globalMatch(html); it.hasNext();) toVisit << it.next().captured(1);
  }
  // Each HTML file in the folder must have been reached by following links from index.html.
  for (const QString& file : dir.entryList({"*.html"}, QDir::Files))
    EXPECT_TRUE(seen.contains(file)) << file.toStdString() << " cannot be reached from the contents";
}
}  // namespace
