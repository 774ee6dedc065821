#pragma once
// Turns a dialog template into Qt widgets: one child widget per control, placed in pixels scaled
// from the dialog font. Kinds map to plain widgets: static QLabel, edit QLineEdit (multi-line
// QPlainTextEdit), buttons QPushButton, drop-down list QComboBox, list box QListWidget, check box
// QCheckBox, radio QRadioButton, group box QGroupBox, picture QLabel, progress QProgressBar,
// spin CSpinButton, list view QTreeWidget.

#include <QFont>
#include <QString>

#include <vector>

#include "platform/widgets/DialogUnits.h"
#include "res/DialogTemplate.h"

class QWidget;

struct CBuiltControl {
  const CControlTemplate* tpl;
  QWidget* widget;
};

// The font the template names (a sans-serif face stands in when the named one is missing).
QFont TemplateFont(const CDialogTemplate& tpl);

// Controls the user can tab to: not labels, frames, pictures, progress bars or spin arrows.
bool TakesFocus(EControlKind kind);

// Creates every control of `tpl` as a child of `host`, in template order (which is also the tab
// order), placed with `units`. Radios are exclusive within their group: a group starts at each
// control marked kCsGroup. A label with a mnemonic moves the focus to the next control that can
// take it. The host's own size and flags are left to the caller.
std::vector<CBuiltControl> BuildControls(const CDialogTemplate& tpl, QWidget* host,
                                         const CDialogUnits& units);

// Adds an entry to a QListWidget or QComboBox and returns its index (-1 for anything else).
// Lists built with kCsSorted keep their entries in case-insensitive order; a combo without a
// selection keeps none.
int AddListEntry(QWidget* list, const QString& text);

// The text as a label shows it: "&&" becomes "&", a single "&" disappears.
QString StripMnemonic(const QString& text);
