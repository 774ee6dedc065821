#pragma once
// The main window's tool bar: its buttons are the menu's own actions, so a button is pressed
// exactly while its menu item is checked and sends the same command.

#include <span>

#include "res/MenuResource.h"

class CMenuState;
class QToolBar;
class QWidget;

// Builds the tool bar from `buttons` on the actions of `menu` (which must hold every button's
// id). Images come from bitmap 131, tool tips from the data.
QToolBar* BuildToolBar(CMenuState& menu, std::span<const CToolButtonTemplate> buttons,
                       QWidget* parent);
