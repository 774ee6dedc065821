#include "platform/widgets/MenuState.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalBlocker>

CMenuState::CMenuState(QObject* parent) : QObject(parent) {}

void CMenuState::Build(QMenuBar* bar, std::span<const CPopupTemplate> menu) {
  for (const CPopupTemplate& popup : menu) {
    QMenu* m = bar->addMenu(QString::fromUtf8(popup.title));
    for (const CMenuItemTemplate& item : popup.items) {
      QAction* action = m->addAction(QString::fromUtf8(item.text));
      action->setCheckable(item.flags & kMfCheckable);
      AddKey(bar, action);
      Add(item.id, action);
    }
  }
}

// An item whose text ends in a function key after a run of blanks ("&Contents      F1") answers
// to that key anywhere in the menu bar's window. The text stays as it is; Qt would show a
// shortcut of the action a second time.
void CMenuState::AddKey(QMenuBar* bar, QAction* action) {
  static const QRegularExpression kKeyHint(QStringLiteral("\\s{2,}(F\\d{1,2})$"));
  const auto hint = kKeyHint.match(action->text());
  if (!hint.hasMatch()) return;
  auto* key = new QShortcut(QKeySequence(hint.captured(1)), bar->window());
  connect(key, &QShortcut::activated, action, [action] {
    if (action->isEnabled()) action->trigger();
  });
}

void CMenuState::Add(unsigned id, QAction* action) {
  m_actions[id] = action;
  m_checked[id] = false;
  connect(action, &QAction::triggered, this, [this, id, action] {
    // Qt has already flipped the mark of a checkable item; put it back for the handler.
    if (action->isCheckable()) {
      QSignalBlocker block(action);
      action->setChecked(m_checked[id]);
    }
    emit Command(id);
  });
}

QAction* CMenuState::Action(unsigned id) const {
  auto it = m_actions.find(id);
  return it != m_actions.end() ? it->second : nullptr;
}

void CMenuState::EnableItem(unsigned id, bool on) {
  if (QAction* a = Action(id)) a->setEnabled(on);
}

bool CMenuState::IsEnabled(unsigned id) const {
  QAction* a = Action(id);
  return a && a->isEnabled();
}

void CMenuState::CheckItem(unsigned id, bool on) {
  QAction* a = Action(id);
  if (!a) return;
  if (!a->isCheckable()) a->setCheckable(true);
  m_checked[id] = on;
  QSignalBlocker block(a);
  a->setChecked(on);
}

bool CMenuState::IsChecked(unsigned id) const {
  auto it = m_checked.find(id);
  return it != m_checked.end() && it->second;
}
