#pragma once
// The program's help window: its HTML manual in a text browser, with Back, Forward and Contents.
// One window for the whole program, modeless: opening help again brings it to the front at the
// contents page. Escape closes it.

#include <QString>
#include <QWidget>

class QTextBrowser;

inline constexpr char kHelpWindowCaption[] = "Calvoran Help";

class CHelpWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows `indexPage` (a local HTML file) in the program's help window, made when none is open.
  static CHelpWindow* Show(const QString& indexPage);
  // The open help window, or null.
  static CHelpWindow* Current();

  QTextBrowser* Browser() const { return m_browser; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CHelpWindow();
  void GoTo(const QString& indexPage);

  QTextBrowser* m_browser = nullptr;
};
