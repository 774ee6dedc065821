/*
 * Builds the main window's tool bar by adding the menu's own QAction objects to it, so a button
 * and its menu item trigger one action and share one checked state.
 */
#include "platform/widgets/ToolBarBuilder.h"

#include <QAction>
#include <QToolBar>

#include "platform/widgets/Bitmaps.h"
#include "platform/widgets/MenuState.h"

QToolBar* BuildToolBar(CMenuState& menu, std::span<const CToolButtonTemplate> buttons,
                       QWidget* parent) {
  auto* bar = new QToolBar(parent);
  bar->setIconSize(QSize(16, 15));
  bar->setMovable(false);
  bar->setFloatable(false);
  for (const CToolButtonTemplate& b : buttons) {
    if (b.id == 0) {
      bar->addSeparator();
      continue;
    }
    QAction* action = menu.Action(b.id);
    // An id the menu holds no action for gets no button.
    if (!action) continue;
    action->setIcon(QIcon(ToolBarImage(b.image)));
    action->setIconVisibleInMenu(false);
    const QString tip = QString::fromUtf8(b.tip);
    action->setToolTip(tip);
    action->setStatusTip(tip);
    // Checkability is only ever added here, never removed.
    if (b.checkable && !action->isCheckable()) action->setCheckable(true);
    bar->addAction(action);
  }
  return bar;
}
