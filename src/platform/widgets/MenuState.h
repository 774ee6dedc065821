#pragma once
// A menu bar built from menu data, with its items reached by command id: enable or gray, check
// or uncheck. A chosen item sends Command(id) with its check mark as it was: the handler decides
// the new mark, as the program's handlers expect. A function key named at the end of an item's
// text ("&Contents      F1") chooses the item too.

#include <QObject>

#include <map>
#include <span>

#include "res/MenuResource.h"

class QAction;
class QMenuBar;

class CMenuState : public QObject {
  Q_OBJECT
 public:
  explicit CMenuState(QObject* parent = nullptr);

  // Adds the pop-ups of `menu` to `bar`; the actions belong to `bar`.
  void Build(QMenuBar* bar, std::span<const CPopupTemplate> menu);

  // The action of a command, null when no item has that id.
  QAction* Action(unsigned id) const;
  const std::map<unsigned, QAction*>& Actions() const { return m_actions; }

  void EnableItem(unsigned id, bool on);  // off = grayed
  bool IsEnabled(unsigned id) const;
  void CheckItem(unsigned id, bool on);
  bool IsChecked(unsigned id) const;

 signals:
  void Command(unsigned id);

 private:
  void Add(unsigned id, QAction* action);
  void AddKey(QMenuBar* bar, QAction* action);

  std::map<unsigned, QAction*> m_actions;
  std::map<unsigned, bool> m_checked;
};
