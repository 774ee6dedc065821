#pragma once
// Up/down arrows that step the integer shown in a buddy edit, within a range, without wrapping.

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

class CSpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit CSpinButton(QWidget* parent = nullptr);

  void SetBuddy(QLineEdit* buddy);
  QLineEdit* Buddy() const { return m_buddy; }
  void SetRange(int min, int max);
  int Min() const { return m_min; }
  int Max() const { return m_max; }
  // One step up (+1) or down (-1) from the buddy's value; a buddy that holds no number starts
  // from the bottom of the range.
  void Step(int delta);

 signals:
  void Stepped(int value);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<QLineEdit> m_buddy;
  QToolButton* m_up;
  QToolButton* m_down;
  int m_min = 0;
  int m_max = 100;
};
