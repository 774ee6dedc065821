// calvoran-docshot: pictures for the documentation, made with the program's own code.
//
//   calvoran-docshot print LOG.his OUT.pdf          the archive as File -> Print archive prints it
//   calvoran-docshot help MANUAL_DIR PAGE OUT.png   the help window showing PAGE of the manual

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPageSize>
#include <QPixmap>
#include <QPrinter>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <string>

#include "main/AlarmLog.h"
#include "main/AlarmPrinter.h"
#include "platform/widgets/HelpWindow.h"

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: calvoran-docshot print LOG.his OUT.pdf\n"
               "       calvoran-docshot help MANUAL_DIR PAGE OUT.png\n");
  return 2;
}

int Print(const std::string& log, const std::string& pdf) {
  CAlarmLog table;
  if (!table.Open(log)) return 1;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromLatin1(kAlarmPrintDocName));
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageSize(QPageSize(QPageSize::A4));
  return PrintAlarmTable(table, printer) ? 0 : 1;
}

int Help(const QString& manual, const QString& page, const QString& png) {
  CHelpWindow* window = CHelpWindow::Show(QDir(manual).filePath(QStringLiteral("index.html")));
  if (page != QLatin1String("index.html"))
    window->Browser()->setSource(QUrl::fromLocalFile(QDir(manual).absoluteFilePath(page)));
  // Let the page lay itself out before the picture is taken.
  QEventLoop settle;
  QTimer::singleShot(300, &settle, &QEventLoop::quit);
  settle.exec();
  const bool saved = window->grab().save(png, "PNG");
  delete window;
  return saved ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() == 4 && args[1] == QLatin1String("print"))
    return Print(args[2].toStdString(), args[3].toStdString());
  if (args.size() == 5 && args[1] == QLatin1String("help")) return Help(args[2], args[3], args[4]);
  return Usage();
}
