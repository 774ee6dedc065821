// calvoran-uishot: the main window on a profile made from the command line.
//
//   calvoran-uishot --port PATH --log FILE [--clock-name NAME] [--target N]
//                   [--pages global,alarms,gps] [--shot FILE] [--shot-after-ms MS]
//                   [--quit-after-ms MS] [--password TEXT] [--access 1] [--open COMMAND]
//                   [--shot-dialog 1] [--enter TEXT] [--download IMAGE]
//                   [--press-ok-after-ms MS]
//
// --shot saves the main window and its shown pages as one PNG (taken from the screen, so the
// pages below the window are in it), then closes the window. --quit-after-ms closes it after that
// time. The window closes through its normal closing sequence either way, as on SIGTERM.
// --password sets the profile's password, --access 1 grants the user access; --open runs a
// menu command (its numeric id) a second after start, once the clock has answered; with
// --shot-dialog the shot is of the dialog that command opened, alone; --enter types TEXT into
// Password -> Enter (a service code), --press-ok-after-ms presses the opened dialog's OK.
// --download opens Setup > Load Flash (with access) with IMAGE as the file to download; message
// boxes are then answered OK at once, and --shot saves the download dialog alone.

#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Profile.h"
#include "download/DownloadDialog.h"
#include "main/MainDialog.h"
#include "platform/widgets/QtPrompts.h"
#include "platform/widgets/TemplateDialog.h"
#include "res/MenuResource.h"

namespace {
struct COptions {
  CProfile profile;
  std::vector<unsigned> pages;
  std::string shot;
  int shotAfterMs = 4000;
  int quitAfterMs = -1;
  bool access = false;
  unsigned openCommand = 0;
  bool shotDialog = false;
  std::string download;
  std::string enter;
  int pressOkAfterMs = -1;
};

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "calvoran-uishot: %s\n"
               "usage: calvoran-uishot --port PATH --log FILE [--clock-name NAME] [--target N]\n"
               "                       [--pages global,alarms,gps] [--shot FILE]\n"
               "                       [--shot-after-ms MS] [--quit-after-ms MS]\n"
               "                       [--password TEXT] [--access 1] [--open COMMAND]\n"
               "                       [--shot-dialog 1] [--enter TEXT] [--download IMAGE]\n"
               "                       [--press-ok-after-ms MS]\n",
               why);
  std::exit(2);
}

std::vector<unsigned> ParsePages(const std::string& list) {
  std::vector<unsigned> pages;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    const std::string name = list.substr(start, end - start);
    if (name == "global")
      pages.push_back(kCmdGlobalStatusPage);
    else if (name == "alarms")
      pages.push_back(kCmdAlarmPage);
    else if (name == "gps")
      pages.push_back(kCmdGpsStatusPage);
    else if (!name.empty())
      Usage(("unknown page \"" + name + "\"").c_str());
    start = end + 1;
  }
  return pages;
}

COptions Parse(int argc, char** argv) {
  COptions o;
  o.profile.m_profileName = "uishot";
  o.profile.m_clockName = "Simulator";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) Usage(("missing value after " + arg).c_str());
    const std::string value = argv[++i];
    if (arg == "--port")
      o.profile.m_comPort = value;
    else if (arg == "--log")
      o.profile.m_logFile = value;
    else if (arg == "--clock-name")
      o.profile.m_clockName = value;
    else if (arg == "--target")
      o.profile.m_target = std::atoi(value.c_str());
    else if (arg == "--pages")
      o.pages = ParsePages(value);
    else if (arg == "--shot")
      o.shot = value;
    else if (arg == "--shot-after-ms")
      o.shotAfterMs = std::atoi(value.c_str());
    else if (arg == "--quit-after-ms")
      o.quitAfterMs = std::atoi(value.c_str());
    else if (arg == "--password")
      o.profile.m_password = value;
    else if (arg == "--access")
      o.access = value == "1";
    else if (arg == "--open")
      o.openCommand = static_cast<unsigned>(std::atoi(value.c_str()));
    else if (arg == "--shot-dialog")
      o.shotDialog = value == "1";
    else if (arg == "--download")
      o.download = value;
    else if (arg == "--enter")
      o.enter = value;
    else if (arg == "--press-ok-after-ms")
      o.pressOkAfterMs = std::atoi(value.c_str());
    else
      Usage(("unknown option " + arg).c_str());
  }
  if (o.profile.m_logFile.empty()) Usage("--log is required");
  return o;
}

bool SaveArea(const QWidget& window, const QRect& area, const std::string& path);

// The main window and every shown page, as they are on the screen.
bool SaveShot(CMainDialog& window, const std::string& path) {
  QRect area = window.frameGeometry();
  for (EPage page : {EPage::kGlobalStatus, EPage::kGpsStatus, EPage::kAlarms}) {
    if (window.PageOffset(page) != -1) area |= window.PageWindow(page)->frameGeometry();
  }
  // The download dialog, when there is one, alone.
  if (QWidget* dialog = window.Dialog(EDialogSlot::kDownload)) area = dialog->frameGeometry();
  return SaveArea(window, area, path);
}

// A window's frame on the screen.
bool SaveArea(const QWidget& window, const QRect& area, const std::string& path) {
  QScreen* screen = window.screen();
  if (!screen) return false;
  const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  return shot.save(QString::fromStdString(path), "PNG");
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  COptions options = Parse(argc, argv);
  CQtPrompts prompts;
  SetPrompts(&prompts);
  // Nobody is there to answer the download's boxes.
  std::unique_ptr<CScriptedPrompts> answered;
  if (!options.download.empty()) answered = std::make_unique<CScriptedPrompts>();

  int status = 0;
  {
    CMainDialog window(options.profile);
    window.move(16, 16);
    QTimer::singleShot(0, &window, [&] {
      for (unsigned page : options.pages) window.OnCommand(page);
      if (options.access) window.GrantAccess();
      if (!options.enter.empty()) window.Access().Enter(options.enter);
      if (options.download.empty()) return;
      window.GrantAccess();
      window.OnCommand(kCmdLoadFlash);
      if (auto* dialog = qobject_cast<CDownloadDialog*>(window.Dialog(EDialogSlot::kDownload)))
        dialog->SetControlText(1000, options.download);
    });
    QWidget* opened = nullptr;
    if (options.openCommand) {
      QTimer::singleShot(1000, &window, [&] {
        const QWidgetList before = QApplication::topLevelWidgets();
        window.OnCommand(options.openCommand);
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->isVisible() && !before.contains(w)) opened = w;
        for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
          if (w->isWindow() && w->isVisible() && w != window.PageWindow(EPage::kAlarms) &&
              w != window.PageWindow(EPage::kGlobalStatus) &&
              w != window.PageWindow(EPage::kGpsStatus))
            opened = w;
        if (opened) {
          opened->move(window.frameGeometry().right() + 24, window.y());
          // A wide dialog that would leave the screen comes back onto it.
          const QRect screen = opened->screen()->availableGeometry();
          const QRect frame = opened->frameGeometry();
          if (frame.right() > screen.right())
            opened->move(std::max(screen.left(), screen.right() - frame.width()), opened->y());
          opened->raise();
          opened->activateWindow();
        }
      });
    }
    if (options.pressOkAfterMs >= 0) {
      QTimer::singleShot(options.pressOkAfterMs, &window, [&] {
        QWidget* target = opened ? opened : window.Dialog(EDialogSlot::kDownload);
        auto* dialog = qobject_cast<CTemplateDialog*>(target);
        if (auto* ok = dialog ? dialog->ControlAs<QAbstractButton>(1) : nullptr) ok->click();
      });
    }
    if (!options.shot.empty()) {
      QTimer::singleShot(options.shotAfterMs, &window, [&] {
        const bool saved = options.shotDialog
                               ? opened && SaveArea(*opened, opened->frameGeometry(), options.shot)
                               : SaveShot(window, options.shot);
        if (!saved) {
          std::fprintf(stderr, "calvoran-uishot: could not save %s\n", options.shot.c_str());
          status = 1;
        }
        window.close();
      });
    }
    if (options.quitAfterMs >= 0)
      QTimer::singleShot(options.quitAfterMs, &window, [&] { window.close(); });
    window.exec();
  }
  answered.reset();
  SetPrompts(nullptr);
  return status;
}
