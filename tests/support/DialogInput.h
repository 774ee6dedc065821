#pragma once
// What the user does in a settings dialog: types into a field, clicks a button or a radio.

#include <QAbstractButton>

#include "platform/widgets/TemplateDialog.h"

inline void Type(CTemplateDialog& d, int id, const char* text) { d.SetControlText(id, text); }
inline void Click(CTemplateDialog& d, int id) { d.ControlAs<QAbstractButton>(id)->click(); }
