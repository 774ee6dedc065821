// calvoran-icons FOLDER: writes the application icon as FOLDER/hicolor/NxN/apps/calvoran.png at
// the sizes desktops look for. The icon is drawn by code, so the files are made at build time.

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

#include "platform/widgets/Bitmaps.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: calvoran-icons FOLDER\n");
    return 2;
  }
  // Drawing needs no screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString root = QString::fromLocal8Bit(argv[1]) + "/hicolor";
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    if (!QDir().mkpath(dir) || !AppIconImage(size).save(dir + "/calvoran.png", "PNG")) {
      std::fprintf(stderr, "calvoran-icons: cannot write %s\n", qPrintable(dir));
      return 1;
    }
  }
  return 0;
}
