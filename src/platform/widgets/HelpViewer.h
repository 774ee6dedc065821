#pragma once
// Help -> Contents and F1. A help file "tessivon.chm" found in the program's data folders still
// goes to the desktop's viewer for its type when the desktop has one; otherwise the program's own
// HTML manual is shown in its help window. Nothing here waits: the desktop is asked in the
// background, and the window opens modeless.

#include <QString>
#include <QStringList>

#include <functional>

inline constexpr char kHelpFileName[] = "tessivon.chm";
inline constexpr char kManualIndex[] = "index.html";

class CHelpViewer {
 public:
  // Hands an existing file to the desktop's viewer, later or at once, then calls `done` with
  // whether a viewer took it.
  using Opener = std::function<void(const QString& path, std::function<void(bool shown)> done)>;

  // The program's folders and the desktop's viewer.
  CHelpViewer();
  // Given folders for the help file and for the manual, searched in order, and opener.
  CHelpViewer(QStringList helpFileFolders, QStringList manualFolders, Opener opener);

  // Full path of the first help file found, or empty.
  QString FindHelpFile() const;
  // Full path of the manual's index page, or empty.
  QString FindManual() const;
  // Shows help as described above. When there is nothing to show, a message box says where the
  // manual was looked for.
  void Open() const;

  // Beside the program, its share/calvoran folder, then the user's and the system's data folders.
  static QStringList DataFolders();
  // share/doc/calvoran/manual beside the program's bin folder (also the build tree's layout),
  // then the user's and the system's data folders.
  static QStringList ManualFolders();
  // Asks the desktop in the background which program shows the file's type, and starts it.
  static void OpenWithDesktopViewer(const QString& path, std::function<void(bool shown)> done);

 private:
  QStringList m_helpFileFolders;
  QStringList m_manualFolders;
  Opener m_opener;
};
