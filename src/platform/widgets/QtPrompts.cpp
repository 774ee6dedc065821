/*
 * Implements the prompt service with modal Qt dialogs parented to the active window, converting
 * the program's local 8-bit strings to and from QString. MessageBox maps the icon and button bits
 * of its style to QMessageBox settings and answers with ID codes. Both file prompts share one
 * QFileDialog helper that returns an absolute path, or nothing on cancel.
 */
#include "platform/widgets/QtPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {
QString Caption(const std::string& caption) {
  // An empty caption falls back to the program's name.
  return caption.empty() ? QStringLiteral("Calvoran") : QString::fromLocal8Bit(caption.c_str());
}

std::optional<std::string> FileDialog(const CFileDialogRequest& r, bool save) {
  QFileDialog dlg(QApplication::activeWindow());
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!r.filter.empty()) dlg.setNameFilter(QString::fromLocal8Bit(r.filter.c_str()));
  if (!r.defaultExt.empty()) dlg.setDefaultSuffix(QString::fromLocal8Bit(r.defaultExt.c_str()));
  if (!r.folder.empty()) dlg.setDirectory(QString::fromLocal8Bit(r.folder.c_str()));
  // A name containing '*' is a wildcard pattern rather than a file to preselect, so it is not
  // selected.
  if (!r.initialName.empty() && r.initialName.find('*') == std::string::npos)
    dlg.selectFile(QString::fromLocal8Bit(r.initialName.c_str()));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return QFileInfo(dlg.selectedFiles().front()).absoluteFilePath().toLocal8Bit().toStdString();
}
}  // namespace

int CQtPrompts::MessageBox(const std::string& text, const std::string& caption, unsigned style) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(Caption(caption));
  box.setText(QString::fromLocal8Bit(text.c_str()));
  // The icon comes from bits 4 to 7 and the buttons from bits 0 to 3; an icon value other than the
  // four listed shows no icon.
  switch (style & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  switch (style & 0x0F) {
    case MB_YESNO:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    case MB_OKCANCEL:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      return box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
    // Any other button code shows OK alone and answers IDOK, however the box was closed.
    default:
      box.setStandardButtons(QMessageBox::Ok);
      box.exec();
      return IDOK;
  }
}

std::optional<std::string> CQtPrompts::OpenFileName(const CFileDialogRequest& request) {
  return FileDialog(request, false);
}

std::optional<std::string> CQtPrompts::SaveFileName(const CFileDialogRequest& request) {
  return FileDialog(request, true);
}

int CQtPrompts::PrintDialog(QPrinter& printer) {
  QPrintDialog dlg(&printer, QApplication::activeWindow());
  return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
