// The program: a Qt application whose message boxes and file dialogs are the Qt ones, running the
// application object's start-up sequence once. It takes no options; --help and --version only
// say what it is and where its manual and profiles are, without a display.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>

#include "app/SupervisorApp.h"
#include "platform/Prompts.h"
#include "platform/widgets/Bitmaps.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/QtPrompts.h"
#include "res/ResourceIds.h"

namespace {
int PrintAbout(int argc, char** argv, bool usage) {
  QCoreApplication core(argc, argv);
  std::printf("Calvoran %s\n", CALVORAN_VERSION);
  if (!usage) return 0;
  const QString manual = CHelpViewer({}, CHelpViewer::ManualFolders(), nullptr).FindManual();
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  std::printf(
      "Supervises and configures one Tessivon clock over a serial line.\n\n"
      "Usage: calvoran\n\n"
      "Calvoran takes no options: it opens the Profile Box, where a profile names the clock's\n"
      "serial port, alarm log file, clock name and clock type.\n\n"
      "User's manual: %s\n"
      "Profiles:      %s\n",
      manual.isEmpty() ? "not found" : qPrintable(QDir::toNativeSeparators(manual)),
      qPrintable(QDir::toNativeSeparators(config + "/calvoran/registry.reg")));
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) return PrintAbout(argc, argv, true);
    if (!std::strcmp(argv[i], "--version")) return PrintAbout(argc, argv, false);
  }
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Calvoran"));
  QApplication::setWindowIcon(LoadIcon(kIconApp));
  // The windows follow one another (Profile Box, then the main window): none of them closing
  // may end the program early.
  QApplication::setQuitOnLastWindowClosed(false);

  CQtPrompts prompts;
  SetPrompts(&prompts);

  int code = 0;
  {
    CSupervisorApp app;
    app.InitInstance();
    code = app.ExitInstance();
  }
  SetPrompts(nullptr);
  return code;
}
