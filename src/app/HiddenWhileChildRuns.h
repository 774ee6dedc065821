#pragma once
// Hides a modal dialog while a child dialog of it runs, and shows it again afterwards. A dialog
// hidden the ordinary way ends its own modal run, so the window is hidden at the widget level
// only, which leaves that run going.

#include <QDialog>

class CHiddenWhileChildRuns {
 public:
  explicit CHiddenWhileChildRuns(QDialog& dialog) : m_dialog(dialog) {
    m_dialog.QWidget::setVisible(false);
  }
  ~CHiddenWhileChildRuns() { m_dialog.show(); }
  CHiddenWhileChildRuns(const CHiddenWhileChildRuns&) = delete;
  CHiddenWhileChildRuns& operator=(const CHiddenWhileChildRuns&) = delete;

 private:
  QDialog& m_dialog;
};
