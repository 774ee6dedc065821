/*
 * Builds a QDialog from a dialog template and routes its controls to virtual handlers by id.
 * Construction sets the window flags, font, size and controls, and OnInitDialog runs once, on the
 * first show, DoModal or ShowModeless. Push buttons with ids 1 and 2 go to OnOK and OnCancel,
 * other buttons, check boxes and radios to OnCommand and Command, and combo and list selections to
 * OnSelChange and SelectionChanged. Accessors look controls up by id and do nothing, or return
 * empty, -1, 0 or false, for unknown ids or unsuited kinds; the Get readers validate field text
 * and warn on refusal.
 */
#include "platform/widgets/TemplateDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

#include "platform/Prompts.h"
#include "platform/widgets/FieldCheck.h"
#include "platform/widgets/SpinButton.h"

namespace {
// Text is passed as UTF-8 with an explicit length, so the view need not be null-terminated.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

Qt::WindowFlags FlagsFor(std::uint32_t style) {
  // Without a caption style the dialog has no frame at all; with one, CustomizeWindowHint limits
  // the title bar to the buttons the style asks for.
  Qt::WindowFlags flags = Qt::Dialog;
  if (style & kDsCaption) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & kDsSysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & kDsMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  } else {
    flags |= Qt::FramelessWindowHint;
  }
  return flags;
}
}  // namespace

CTemplateDialog::CTemplateDialog(const CDialogTemplate& tpl, QWidget* parent)
    : CTemplateDialog(tpl, TemplateFont(tpl), parent) {}

CTemplateDialog::CTemplateDialog(const CDialogTemplate& tpl, const QFont& font, QWidget* parent)
    : QDialog(parent, FlagsFor(tpl.style)), m_template(tpl), m_units(CDialogUnits::FromFont(font)) {
  Build(font);
}

CTemplateDialog::~CTemplateDialog() = default;

void CTemplateDialog::Build(const QFont& font) {
  setFont(font);
  setWindowTitle(QString::fromUtf8(m_template.caption ? m_template.caption : ""));
  const QSize size = m_units.Size(m_template.cx, m_template.cy);
  // A dialog with a sizing border only starts at the template size; any other is fixed at it.
  if (m_template.style & kDsSizingBorder)
    resize(size);
  else
    setFixedSize(size);
  // m_controls keeps the built order, and Find returns the first entry with a given id, so a
  // duplicate id reaches only its first control.
  for (const CBuiltControl& b : BuildControls(m_template, this, m_units)) {
    m_controls.push_back({b.tpl, b.widget});
    Wire(m_controls.back());
  }
}

void CTemplateDialog::Wire(const CEntry& entry) {
  const int id = entry.tpl->id;
  QWidget* w = entry.widget;
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    connect(button, &QPushButton::clicked, this, [this, id] {
      // Ids 1 and 2 call only OnOK and OnCancel; no Command is emitted for them.
      if (id == 1)
        OnOK();
      else if (id == 2)
        OnCancel();
      else {
        OnCommand(id);
        emit Command(id);
      }
    });
  } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this, [this, id] {
      OnCommand(id);
      emit Command(id);
    });
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // activated fires only on the user's choice, so programmatic selection does not reach
    // OnSelChange.
    connect(combo, &QComboBox::activated, this, [this, id] {
      OnSelChange(id);
      emit SelectionChanged(id);
    });
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    // Programmatic changes go through setters that block the list's signals.
    connect(list, &QListWidget::currentRowChanged, this, [this, id] {
      OnSelChange(id);
      emit SelectionChanged(id);
    });
  }
}

void CTemplateDialog::ReserveTop(int pixels) {
  // Moves every control down by pixels; m_reservedTop keeps the running total, so a fixed dialog
  // is recomputed from the template size: reserving 20 and then 10 gives the template height plus
  // 30.
  for (const CEntry& e : m_controls) e.widget->move(e.widget->x(), e.widget->y() + pixels);
  m_reservedTop += pixels;
  if (m_template.style & kDsSizingBorder)
    resize(width(), height() + pixels);
  else
    setFixedSize(m_units.Size(m_template.cx, m_template.cy) + QSize(0, m_reservedTop));
}

void CTemplateDialog::Create() {
  // m_created makes OnInitDialog run only once, however many of showEvent, ShowModeless and
  // DoModal call Create.
  if (m_created) return;
  m_created = true;
  OnInitDialog();
}

void CTemplateDialog::ShowModeless() {
  Create();
  const bool wasVisible = isVisible();
  show();
  if (wasVisible) raise();  // a newly shown window is on top already
}

int CTemplateDialog::DoModal() {
  Create();
  return exec();
}

void CTemplateDialog::EndDialog(int result) { done(result); }

// Enter, Escape and closing the window reach OnOK and OnCancel through these overrides instead of
// QDialog's own accept and reject.
void CTemplateDialog::accept() { OnOK(); }
void CTemplateDialog::reject() { OnCancel(); }

void CTemplateDialog::showEvent(QShowEvent* event) {
  // Calling Create here gives a dialog shown through show() or exec() directly its OnInitDialog
  // before it appears.
  Create();
  QDialog::showEvent(event);
}

const CTemplateDialog::CEntry* CTemplateDialog::Find(int id) const {
  for (const CEntry& e : m_controls)
    if (e.tpl->id == id) return &e;
  return nullptr;
}

QWidget* CTemplateDialog::Control(int id) const {
  const CEntry* e = Find(id);
  return e ? e->widget : nullptr;
}

const CControlTemplate* CTemplateDialog::ControlTemplate(int id) const {
  const CEntry* e = Find(id);
  return e ? e->tpl : nullptr;
}

QWidget* CTemplateDialog::ReplaceControl(int id, QWidget* replacement) {
  auto it = std::find_if(m_controls.begin(), m_controls.end(),
                         [id](const CEntry& e) { return e.tpl->id == id; });
  // The function takes ownership of the replacement in every case: for an unknown id it is deleted
  // and null is returned.
  if (it == m_controls.end() || !replacement) {
    delete replacement;
    return nullptr;
  }
  QWidget* old = it->widget;
  replacement->setParent(this);
  replacement->setGeometry(old->geometry());
  replacement->setEnabled(old->isEnabled());
  // Text is carried over only when the old widget has a text property and the replacement declares
  // one; apart from geometry, the enabled state and visibility, nothing else is copied.
  const QVariant text = old->property("text");
  if (text.isValid() && replacement->metaObject()->indexOfProperty("text") >= 0)
    replacement->setProperty("text", text);
  replacement->stackUnder(old);
  QWidget::setTabOrder(old, replacement);  // the old one leaves the chain when deleted
  // isHidden rather than isVisible, so in a dialog not yet shown the replacement takes the old
  // control's own visibility.
  replacement->setVisible(!old->isHidden());
  it->widget = replacement;
  // Wire connects the replacement according to its own kind; the old control's connections go when
  // it is deleted.
  Wire(*it);
  delete old;
  return replacement;
}

void CTemplateDialog::EnableControl(int id, bool on) {
  if (QWidget* w = Control(id)) w->setEnabled(on);
}

bool CTemplateDialog::IsControlEnabled(int id) const {
  QWidget* w = Control(id);
  return w && w->isEnabled();
}

void CTemplateDialog::ShowControl(int id, bool on) {
  if (QWidget* w = Control(id)) w->setVisible(on);
}

void CTemplateDialog::SetControlText(int id, std::string_view text) {
  QWidget* w = Control(id);
  if (!w) return;
  const QString t = Q(text);
  if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
    QString plain = t;
    // Windows line breaks become "\n" for the plain text edit.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    edit->setPlainText(plain);
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(t);
  } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w)) {
    // For lists and combos the text selects the matching entry instead of being set.
    SelectEntry(id, text);
  } else {
    w->setProperty("text", t);  // labels, line edits, buttons, coloured boxes
  }
}

std::string CTemplateDialog::ControlText(int id) const {
  QWidget* w = Control(id);
  if (!w) return {};
  if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return S(edit->toPlainText());
  if (auto* group = qobject_cast<QGroupBox*>(w)) return S(group->title());
  if (auto* combo = qobject_cast<QComboBox*>(w))
    return combo->currentIndex() < 0 ? std::string() : S(combo->currentText());
  if (auto* list = qobject_cast<QListWidget*>(w))
    return list->currentRow() < 0 ? std::string() : S(list->currentItem()->text());
  return S(w->property("text").toString());
}

void CTemplateDialog::CheckControl(int id, bool on) {
  auto* button = ControlAs<QAbstractButton>(id);
  if (!button) return;
  // A button that is not checkable is made checkable first, so a push button can be checked too.
  if (!button->isCheckable()) button->setCheckable(true);
  QButtonGroup* group = button->group();
  if (!on && group && group->exclusive() && button->isChecked()) {
    // An exclusive group refuses to uncheck its checked button.
    group->setExclusive(false);
    button->setChecked(false);
    group->setExclusive(true);
    return;
  }
  button->setChecked(on);
}

bool CTemplateDialog::IsChecked(int id) const {
  auto* button = ControlAs<QAbstractButton>(id);
  return button && button->isChecked();
}

void CTemplateDialog::LimitText(int id, int maxChars) {
  if (auto* edit = ControlAs<QLineEdit>(id)) edit->setMaxLength(maxChars);
}

void CTemplateDialog::FocusControl(int id) {
  QWidget* w = Control(id);
  if (!w) return;
  w->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
}

int CTemplateDialog::AddString(int id, std::string_view text) {
  QWidget* w = Control(id);
  return w ? AddListEntry(w, Q(text)) : -1;
}

void CTemplateDialog::ResetContent(int id) {
  if (auto* combo = ControlAs<QComboBox>(id)) {
    QSignalBlocker block(combo);
    combo->clear();
  } else if (auto* list = ControlAs<QListWidget>(id)) {
    QSignalBlocker block(list);
    list->clear();
  }
}

int CTemplateDialog::GetCount(int id) const {
  if (auto* combo = ControlAs<QComboBox>(id)) return combo->count();
  if (auto* list = ControlAs<QListWidget>(id)) return list->count();
  return 0;
}

std::string CTemplateDialog::GetItemText(int id, int index) const {
  if (auto* combo = ControlAs<QComboBox>(id))
    return index >= 0 && index < combo->count() ? S(combo->itemText(index)) : std::string();
  if (auto* list = ControlAs<QListWidget>(id))
    return index >= 0 && index < list->count() ? S(list->item(index)->text()) : std::string();
  return {};
}

int CTemplateDialog::GetCurSel(int id) const {
  if (auto* combo = ControlAs<QComboBox>(id)) return combo->currentIndex();
  if (auto* list = ControlAs<QListWidget>(id)) return list->currentRow();
  return -1;
}

void CTemplateDialog::SetCurSel(int id, int index) {
  if (auto* combo = ControlAs<QComboBox>(id)) {
    QSignalBlocker block(combo);
    // An out-of-range index, including -1, clears the selection; signals are blocked, so no
    // selection handler runs.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
  } else if (auto* list = ControlAs<QListWidget>(id)) {
    QSignalBlocker block(list);
    list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
  }
}

int CTemplateDialog::SelectEntry(int id, std::string_view text) {
  const QString t = Q(text);
  int found = -1;
  if (auto* combo = ControlAs<QComboBox>(id)) {
    // The match is exact and case-sensitive; both searches take the first match, so among
    // duplicates the first is selected.
    found = combo->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
  } else if (auto* list = ControlAs<QListWidget>(id)) {
    for (int i = 0; i < list->count() && found < 0; ++i)
      if (list->item(i)->text() == t) found = i;
  }
  // When nothing is found, -1 clears the current selection and is returned.
  SetCurSel(id, found);
  return found;
}

void CTemplateDialog::SetSpinRange(int id, int min, int max) {
  if (auto* spin = ControlAs<CSpinButton>(id)) spin->SetRange(min, max);
}

void CTemplateDialog::SetSpinBuddy(int spinId, int editId) {
  // When editId is not a line edit, the spin is left with no buddy.
  if (auto* spin = ControlAs<CSpinButton>(spinId)) spin->SetBuddy(ControlAs<QLineEdit>(editId));
}

bool CTemplateDialog::Refuse(int id, const std::string& message) {
  // The warning goes through the prompt service; the field is then focused, with its text selected
  // when it is a line edit.
  Prompts().MessageBox(message, {}, MB_OK | MB_ICONWARNING);
  FocusControl(id);
  return false;
}

bool CTemplateDialog::GetInt(int id, long long min, long long max, long long* out) {
  // An unknown id returns false without a message; out is left untouched on any refusal.
  if (!Control(id)) return false;
  long long v = 0;
  const std::string refused = CheckInteger(ControlText(id), min, max, &v);
  if (!refused.empty()) return Refuse(id, refused);
  *out = v;
  return true;
}

bool CTemplateDialog::GetDouble(int id, double* out) {
  if (!Control(id)) return false;
  double v = 0;
  const std::string refused = CheckNumber(ControlText(id), &v);
  if (!refused.empty()) return Refuse(id, refused);
  *out = v;
  return true;
}

bool CTemplateDialog::GetText(int id, int maxChars, std::string* out) {
  if (!Control(id)) return false;
  std::string text = ControlText(id);
  // maxChars counts code points, not bytes: a limit of 3 accepts "äöü", which is six bytes.
  const std::string refused = CheckLength(text, maxChars);
  if (!refused.empty()) return Refuse(id, refused);
  *out = std::move(text);
  return true;
}
