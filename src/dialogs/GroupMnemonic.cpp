/*
 * Lets a group frame's mnemonic move the focus. FocusOnGroupMnemonic finds the dialog's frames by
 * their exact title and gives each match a small event filter that, on the frame's shortcut,
 * focuses the chosen control.
 */
#include "dialogs/GroupMnemonic.h"

#include <QEvent>
#include <QGroupBox>

#include "platform/widgets/TemplateDialog.h"

namespace {
class CGroupShortcut : public QObject {
 public:
  // Parented to the group, so it is deleted along with the frame.
  CGroupShortcut(CTemplateDialog& dialog, QGroupBox* group, int targetId)
      : QObject(group), m_dialog(dialog), m_targetId(targetId) {
    group->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the frame's shortcut event is handled; everything else goes on as usual.
    if (event->type() != QEvent::Shortcut) return QObject::eventFilter(watched, event);
    m_dialog.FocusControl(m_targetId);
    // The shortcut is consumed once the focus has moved.
    return true;
  }

 private:
  CTemplateDialog& m_dialog;
  int m_targetId;
};
}  // namespace

void FocusOnGroupMnemonic(CTemplateDialog& dialog, std::string_view title, int targetId) {
  const QString wanted = QString::fromUtf8(title.data(), static_cast<int>(title.size()));
  // The match is exact, '&' included; every frame with that title gets a filter, and none is added
  // when no title matches.
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
    if (group->title() == wanted) new CGroupShortcut(dialog, group, targetId);
}
