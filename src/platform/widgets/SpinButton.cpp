/*
 * Two auto-repeating arrow buttons split the widget's height between them and call Step, which
 * rewrites the buddy edit's text clamped to the range and emits Stepped.
 */
#include "platform/widgets/SpinButton.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

CSpinButton::CSpinButton(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
  m_up->setArrowType(Qt::UpArrow);
  m_down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {m_up, m_down}) {
    b->setAutoRepeat(true);
    // The arrows take no focus, so clicking them leaves the focus in the buddy.
    b->setFocusPolicy(Qt::NoFocus);
  }
  connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
  connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButton::SetBuddy(QLineEdit* buddy) { m_buddy = buddy; }

void CSpinButton::SetRange(int min, int max) {
  m_min = std::min(min, max);
  m_max = std::max(min, max);
}

void CSpinButton::Step(int delta) {
  if (!m_buddy) return;
  bool ok = false;
  const int current = m_buddy->text().trimmed().toInt(&ok);
  // Text that is not a number restarts at m_min; with a range of 0 to 10, "10" stepped up stays
  // 10.
  const int value = ok ? std::clamp(current + delta, m_min, m_max) : m_min;
  m_buddy->setText(QString::number(value));
  emit Stepped(value);
}

void CSpinButton::resizeEvent(QResizeEvent*) {
  const int half = height() / 2;
  m_up->setGeometry(0, 0, width(), half);
  m_down->setGeometry(0, half, width(), height() - half);
}
