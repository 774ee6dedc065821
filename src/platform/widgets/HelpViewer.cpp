/*
 * Open looks for the help file in the data folders and hands it to the opener; the default opener
 * asks xdg-mime in the background for the type's default program and opens the file through
 * QDesktopServices only when one is named. When no file is found, no opener is set, or the opener
 * reports failure, ShowManual opens the HTML manual in CHelpWindow or else warns, listing the
 * folders searched. Each folder list is searched in order and the first match wins.
 */
#include "platform/widgets/HelpViewer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

#include "platform/Prompts.h"
#include "platform/widgets/HelpWindow.h"
#include "res/StringTable.h"

namespace {
// Time allowed for xdg-mime before it is killed; the killed query then ends in finished() with a
// crash status, which counts as no viewer.
constexpr int kViewerQueryMs = 5000;

QString FirstFile(const QStringList& folders, const char* name) {
  for (const QString& dir : folders) {
    QFileInfo file(QDir(dir), QString::fromLatin1(name));
    // Only regular files count; a directory with the same name is skipped.
    if (file.isFile()) return file.absoluteFilePath();
  }
  return {};
}

void ShowManual(const QStringList& manualFolders) {
  const QString index = FirstFile(manualFolders, kManualIndex);
  if (!index.isEmpty()) {
    CHelpWindow::Show(index);
    return;
  }
  std::string text = FormatString(kStrManualNotFound, kAppName);
  // Each searched folder goes on its own line after the message, in the local 8-bit encoding the
  // prompt service reads.
  for (const QString& dir : manualFolders) text += "\n" + dir.toLocal8Bit().toStdString();
  Prompts().MessageBox(text, {}, MB_OK | MB_ICONWARNING);
}
}  // namespace

CHelpViewer::CHelpViewer()
    : CHelpViewer(DataFolders(), ManualFolders(), &CHelpViewer::OpenWithDesktopViewer) {}

CHelpViewer::CHelpViewer(QStringList helpFileFolders, QStringList manualFolders, Opener opener)
    : m_helpFileFolders(std::move(helpFileFolders)),
      m_manualFolders(std::move(manualFolders)),
      m_opener(std::move(opener)) {}

QStringList CHelpViewer::DataFolders() {
  QStringList folders;
  const QString programDir = QCoreApplication::applicationDirPath();
  if (!programDir.isEmpty()) {
    folders << programDir << QDir::cleanPath(programDir + "/../share/calvoran");
  }
  for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    folders << QDir::cleanPath(dir + "/calvoran");
  // removeDuplicates keeps first occurrences, so the search order built above stays.
  folders.removeDuplicates();
  return folders;
}

QStringList CHelpViewer::ManualFolders() {
  QStringList folders;
  const QString programDir = QCoreApplication::applicationDirPath();
  if (!programDir.isEmpty()) folders << QDir::cleanPath(programDir + "/../share/doc/calvoran/manual");
  for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    folders << QDir::cleanPath(dir + "/doc/calvoran/manual");
  folders.removeDuplicates();
  return folders;
}

QString CHelpViewer::FindHelpFile() const { return FirstFile(m_helpFileFolders, kHelpFileName); }

QString CHelpViewer::FindManual() const { return FirstFile(m_manualFolders, kManualIndex); }

void CHelpViewer::Open() const {
  const QString helpFile = FindHelpFile();
  if (helpFile.isEmpty() || !m_opener) {
    ShowManual(m_manualFolders);
    return;
  }
  // The viewer may answer after this object is gone: the fallback keeps its own copy.
  m_opener(helpFile, [folders = m_manualFolders](bool shown) {
    if (!shown) ShowManual(folders);
  });
}

void CHelpViewer::OpenWithDesktopViewer(const QString& path, std::function<void(bool)> done) {
  // The desktop's opener starts detached and cannot say whether a viewer exists, so the type's
  // default program is asked for first, without waiting for the answer.
  const QString type = QMimeDatabase().mimeTypeForFile(path).name();
  auto* query = new QProcess(QCoreApplication::instance());
  auto finish = std::make_shared<std::function<void(bool)>>(std::move(done));
  // finish is shared by both handlers; for one run only one of them calls it, since finished() is
  // not emitted when the program fails to start.
  QObject::connect(query, &QProcess::finished, query, [query, path, finish](int code, QProcess::ExitStatus status) {
    const bool hasViewer = status == QProcess::NormalExit && code == 0 &&
                           !query->readAllStandardOutput().trimmed().isEmpty();
    query->deleteLater();
    (*finish)(hasViewer && QDesktopServices::openUrl(QUrl::fromLocalFile(path)));
  });
  QObject::connect(query, &QProcess::errorOccurred, query, [query, finish](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // a crash still ends in finished()
    query->deleteLater();
    (*finish)(false);
  });
  query->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
  // A desktop that does not answer is taken as one without a viewer.
  QTimer::singleShot(kViewerQueryMs, query, [query] { query->kill(); });
}
