#include "platform/widgets/HelpViewer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

#include "platform/Prompts.h"

CHelpViewer::CHelpViewer() : CHelpViewer(DataFolders(), &CHelpViewer::OpenWithDesktopViewer) {}

CHelpViewer::CHelpViewer(QStringList folders, Opener opener)
    : m_folders(std::move(folders)), m_opener(std::move(opener)) {}

QStringList CHelpViewer::DataFolders() {
  QStringList folders;
  const QString programDir = QCoreApplication::applicationDirPath();
  if (!programDir.isEmpty()) {
    folders << programDir << QDir::cleanPath(programDir + "/../share/calvoran");
  }
  for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    folders << QDir::cleanPath(dir + "/calvoran");
  folders.removeDuplicates();
  return folders;
}

QString CHelpViewer::FindHelpFile() const {
  for (const QString& dir : m_folders) {
    QFileInfo file(QDir(dir), QString::fromLatin1(kHelpFileName));
    if (file.isFile()) return file.absoluteFilePath();
  }
  return {};
}

bool CHelpViewer::Open() const {
  const QString path = FindHelpFile();
  if (path.isEmpty()) {
    std::string text = std::string("The help file ") + kHelpFileName + " was not found.\n\n" +
                       "Calvoran looks for it in:";
    for (const QString& dir : m_folders) text += "\n" + dir.toLocal8Bit().toStdString();
    Prompts().MessageBox(text, {}, MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!m_opener || !m_opener(path)) {
    Prompts().MessageBox(std::string("No program able to show ") + kHelpFileName +
                             " is installed on this desktop.\n\nThe help file is " +
                             path.toLocal8Bit().toStdString(),
                         {}, MB_OK | MB_ICONWARNING);
    return false;
  }
  return true;
}

bool CHelpViewer::OpenWithDesktopViewer(const QString& path) {
  // The desktop's opener is started detached and cannot say whether a viewer exists, so ask for
  // the type's default program first.
  const QString type = QMimeDatabase().mimeTypeForFile(path).name();
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
  if (!query.waitForStarted(3000)) return false;
  if (!query.waitForFinished(3000)) {
    query.kill();
    query.waitForFinished(1000);
    return false;
  }
  if (query.exitCode() != 0 || query.readAllStandardOutput().trimmed().isEmpty()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
