// The program: a Qt application whose message boxes and file dialogs are the Qt ones, running the
// application object's start-up sequence once.

#include <QApplication>

#include "app/SupervisorApp.h"
#include "platform/Prompts.h"
#include "platform/widgets/Bitmaps.h"
#include "platform/widgets/QtPrompts.h"
#include "res/ResourceIds.h"

int main(int argc, char** argv) {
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
