#pragma once
// The help file "tessivon.chm": looked up in the program's data folders and handed to the
// desktop's viewer for its type. A missing file, or a desktop with no viewer for it, is told to
// the user through the prompt service; the program carries on either way.

#include <QString>
#include <QStringList>

#include <functional>

inline constexpr char kHelpFileName[] = "tessivon.chm";

class CHelpViewer {
 public:
  // Hands one existing file to a viewer; false when no viewer could take it.
  using Opener = std::function<bool(const QString& path)>;

  // The program's data folders and the desktop's viewer.
  CHelpViewer();
  // Given folders (searched in order) and opener.
  CHelpViewer(QStringList folders, Opener opener);

  // Full path of the first help file found, or empty.
  QString FindHelpFile() const;
  // Shows the help file's default topic. False, after a message box saying why, when the file
  // is missing or nothing can show it.
  bool Open() const;

  // Beside the program, its share/calvoran folder, then the user's and the system's data folders.
  static QStringList DataFolders();
  // Asks the desktop which program shows the file's type, and starts it without waiting.
  static bool OpenWithDesktopViewer(const QString& path);

 private:
  QStringList m_folders;
  Opener m_opener;
};
