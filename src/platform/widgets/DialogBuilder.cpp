/*
 * Turns a dialog template into Qt widgets on a host. BuildControls walks the controls in order;
 * MakeControl converts each one's dialog-unit rectangle to pixels, and MakeWidget picks the widget
 * type from its kind and style bits. The walk carries two pieces of state between controls, the
 * current radio group and the last single-line edit, so the order of controls decides which radios
 * are exclusive together and which edit a spin button drives. After the walk, group boxes are
 * lowered and label mnemonics are bound to buddies. Combo boxes and list boxes remember their
 * sorted style in a dynamic property that AddListEntry reads on every insert.
 */
#include "platform/widgets/DialogBuilder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "platform/widgets/Bitmaps.h"
#include "platform/widgets/SpinButton.h"

namespace {
constexpr const char* kSortedProperty = "calvoranSorted";

// A null template string reads as empty text.
QString Text(const char* s) { return QString::fromUtf8(s ? s : ""); }

// True when a single '&' marks the next character. A pair '&&' is a literal ampersand and is
// skipped as a whole, and a lone '&' at the end marks nothing. In "Save && &Quit" the pair is
// passed over and "&Q" returns true.
bool HasMnemonic(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return true;
    ++i;
  }
  return false;
}

Qt::Alignment TextAlignment(std::uint32_t style) {
  // Centre wins when both the centre and right bits are set.
  if (style & kCsCentre) return Qt::AlignHCenter;
  if (style & kCsRight) return Qt::AlignRight;
  return Qt::AlignLeft;
}

// Items are newline-separated and go through AddListEntry, so a sorted list orders them as they
// arrive.
void FillEntries(QWidget* list, const char* items) {
  if (!items) return;
  for (const QString& entry : QString::fromUtf8(items).split(QLatin1Char('\n')))
    AddListEntry(list, entry);
}

QWidget* MakeLabel(const CControlTemplate& c, const QString& text, QWidget* host) {
  auto* label = new QLabel(text, host);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(TextAlignment(c.style) | Qt::AlignTop);
  return label;
}

QWidget* MakeEdit(const CControlTemplate& c, const QString& text, QWidget* host) {
  if (c.style & kCsMultiLine) {
    auto* edit = new QPlainTextEdit(host);
    edit->setPlainText(text);
    edit->setReadOnly(c.style & kCsReadOnly);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy((c.style & kCsVScroll) ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
    if (!(c.style & kCsBorder)) edit->setFrameShape(QFrame::NoFrame);
    return edit;
  }
  auto* edit = new QLineEdit(text, host);
  edit->setReadOnly(c.style & kCsReadOnly);
  edit->setAlignment(TextAlignment(c.style) | Qt::AlignVCenter);
  edit->setFrame(c.style & kCsBorder);
  if (c.style & kCsPassword) edit->setEchoMode(QLineEdit::Password);
  return edit;
}

// The template height includes the dropped list; closed, a combo is as tall as it needs.
QWidget* MakeCombo(const CControlTemplate& c, QWidget* host, QRect& rect) {
  auto* combo = new QComboBox(host);
  // The property is set before FillEntries because AddListEntry reads it for each item; the index
  // is cleared first so the combo starts with no selection.
  combo->setProperty(kSortedProperty, bool(c.style & kCsSorted));
  combo->setCurrentIndex(-1);
  FillEntries(combo, c.items);
  rect.setHeight(std::min(rect.height(), combo->sizeHint().height()));
  return combo;
}

QWidget* MakeListBox(const CControlTemplate& c, QWidget* host) {
  auto* list = new QListWidget(host);
  list->setProperty(kSortedProperty, bool(c.style & kCsSorted));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setVerticalScrollBarPolicy((c.style & kCsVScroll) ? Qt::ScrollBarAsNeeded
                                                          : Qt::ScrollBarAlwaysOff);
  FillEntries(list, c.items);
  return list;
}

// Radios are exclusive within the group the builder is filling.
QWidget* MakeRadio(const QString& text, QWidget* host, QButtonGroup*& radioGroup) {
  auto* radio = new QRadioButton(text, host);
  // Exclusivity comes from the shared QButtonGroup rather than Qt's per-parent auto-exclusion, so
  // radios on the same host can form several separate groups.
  radio->setAutoExclusive(false);
  if (!radioGroup) {
    radioGroup = new QButtonGroup(host);
    radioGroup->setExclusive(true);
  }
  radioGroup->addButton(radio);
  return radio;
}

// A picture control takes the size of its image.
QWidget* MakePicture(const CControlTemplate& c, QWidget* host, QRect& rect) {
  auto* picture = new QLabel(host);
  const QPixmap pm = LoadPicture(c.image);
  picture->setPixmap(pm);
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // deviceIndependentSize divides out the pixmap's device pixel ratio; with no image, the template
  // rectangle stays.
  if (!pm.isNull()) rect.setSize(pm.deviceIndependentSize().toSize());
  return picture;
}

QWidget* MakeProgress(QWidget* host) {
  auto* bar = new QProgressBar(host);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  return bar;
}

QWidget* MakeListView(const CControlTemplate& c, QWidget* host) {
  auto* view = new QTreeWidget(host);
  view->setRootIsDecorated(false);
  view->setUniformRowHeights(true);
  view->setAllColumnsShowFocus(true);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode((c.style & kCsSingleSel) ? QAbstractItemView::SingleSelection
                                                  : QAbstractItemView::ExtendedSelection);
  view->setColumnCount(0);
  view->header()->setStretchLastSection(false);
  return view;
}

QWidget* MakeWidget(const CControlTemplate& c, QWidget* host, QRect& rect,
                    QButtonGroup*& radioGroup, QLineEdit* lastEdit) {
  const QString text = Text(c.text);
  switch (c.kind) {
    case EControlKind::kStatic: return MakeLabel(c, text, host);
    case EControlKind::kEdit: return MakeEdit(c, text, host);
    case EControlKind::kButton:
    case EControlKind::kDefButton: {
      auto* button = new QPushButton(text, host);
      button->setDefault(c.kind == EControlKind::kDefButton);
      return button;
    }
    case EControlKind::kCombo: return MakeCombo(c, host, rect);
    case EControlKind::kListBox: return MakeListBox(c, host);
    case EControlKind::kCheckBox: return new QCheckBox(text, host);
    case EControlKind::kRadio: return MakeRadio(text, host, radioGroup);
    case EControlKind::kGroupBox: return new QGroupBox(text, host);
    case EControlKind::kPicture: return MakePicture(c, host, rect);
    case EControlKind::kProgress: return MakeProgress(host);
    case EControlKind::kSpin: {
      auto* spin = new CSpinButton(host);
      spin->SetBuddy(lastEdit);
      return spin;
    }
    case EControlKind::kListView: return MakeListView(c, host);
  }
  return new QWidget(host);  // a kind this builder does not know: an empty place
}

QWidget* MakeControl(const CControlTemplate& c, QWidget* host, const CDialogUnits& units,
                     QButtonGroup*& radioGroup, QLineEdit* lastEdit) {
  QRect rect = units.Rect(c.x, c.y, c.w, c.h);
  // MakeWidget may change `rect` (combo height, picture size), so the geometry is applied only
  // after it returns.
  QWidget* w = MakeWidget(c, host, rect, radioGroup, lastEdit);
  if (!TakesFocus(c.kind)) w->setFocusPolicy(Qt::NoFocus);
  w->setGeometry(rect);
  w->setEnabled(!(c.style & kCsDisabled));
  if (c.style & kCsHidden) w->setHidden(true);
  return w;
}
}  // namespace

bool TakesFocus(EControlKind kind) {
  switch (kind) {
    case EControlKind::kStatic:
    case EControlKind::kGroupBox:
    case EControlKind::kPicture:
    case EControlKind::kProgress:
    // A spin button never takes the focus here; MakeWidget binds it to the edit built before it.
    case EControlKind::kSpin:
      return false;
    default:
      return true;
  }
}

QFont TemplateFont(const CDialogTemplate& tpl) {
  // A null face gives an empty family, which the sans-serif style hint then resolves; a point size
  // of zero or less falls back to 8.
  QFont font(QString::fromUtf8(tpl.fontFace ? tpl.fontFace : ""));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(tpl.fontPoints > 0 ? tpl.fontPoints : 8);
  return font;
}

std::vector<CBuiltControl> BuildControls(const CDialogTemplate& tpl, QWidget* host,
                                         const CDialogUnits& units) {
  std::vector<CBuiltControl> built;
  built.reserve(tpl.controls.size());
  QButtonGroup* radioGroup = nullptr;
  QLineEdit* lastEdit = nullptr;
  for (const CControlTemplate& c : tpl.controls) {
    // A control with the group bit makes the next radio start a new group; radios before it stay
    // in the old one.
    if (c.style & kCsGroup) radioGroup = nullptr;
    QWidget* w = MakeControl(c, host, units, radioGroup, lastEdit);
    // Only single-line edits become a spin button's buddy; a spin that comes before any such edit
    // gets a null buddy.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) lastEdit = edit;
    // The stored template pointer points into tpl.controls, so `tpl` must outlive the returned
    // vector.
    built.push_back({&c, w});
  }
  // Group frames are drawn behind the controls they surround.
  for (const CBuiltControl& b : built)
    if (b.tpl->kind == EControlKind::kGroupBox) b.widget->lower();
  // A label's mnemonic focuses the next control that takes the focus.
  for (std::size_t i = 0; i < built.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(built[i].widget);
    // Picture controls are QLabels too; the kind check keeps them out.
    if (!label || built[i].tpl->kind != EControlKind::kStatic) continue;
    QWidget* buddy = nullptr;
    if (HasMnemonic(label->text()))
      for (std::size_t j = i + 1; j < built.size() && !buddy; ++j)
        if (TakesFocus(built[j].tpl->kind)) buddy = built[j].widget;
    if (buddy)
      label->setBuddy(buddy);
    else
      label->setText(StripMnemonic(label->text()));
  }
  return built;
}

int AddListEntry(QWidget* list, const QString& text) {
  const bool sorted = list->property(kSortedProperty).toBool();
  // Unsorted lists append. Sorted inserts go after every item that compares less than or equal,
  // ignoring case, so equal entries keep their arrival order; with "apple" and "Cherry" present,
  // "banana" goes at 1.
  auto position = [&](int count, auto itemText) {
    if (!sorted) return count;
    int i = 0;
    while (i < count && QString::compare(itemText(i), text, Qt::CaseInsensitive) <= 0) ++i;
    return i;
  };
  if (auto* combo = qobject_cast<QComboBox*>(list)) {
    // Signals are blocked so that filling a list reports no selection change to the dialog.
    QSignalBlocker block(combo);
    const int before = combo->currentIndex();
    const int at = position(combo->count(), [combo](int i) { return combo->itemText(i); });
    combo->insertItem(at, text);
    // QComboBox selects the first item added to an empty combo, so a combo that had no selection
    // is put back to none.
    if (before < 0) combo->setCurrentIndex(-1);
    return at;
  }
  if (auto* box = qobject_cast<QListWidget*>(list)) {
    QSignalBlocker block(box);
    const int at = position(box->count(), [box](int i) { return box->item(i)->text(); });
    box->insertItem(at, text);
    return at;
  }
  // Widgets that are neither a combo nor a list box get nothing and return -1.
  return -1;
}

// Each '&' is dropped and the character after it kept, so "&&" yields "&", and a trailing lone '&'
// is dropped; "A&&B&C&" becomes "A&BC".
QString StripMnemonic(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      out += text[i + 1];
      ++i;
    } else if (text[i] != '&') {
      out += text[i];
    }
  }
  return out;
}
