#pragma once
// Dialog templates as data: what a dialog resource says, with positions and sizes in dialog units
// (a horizontal unit is a quarter of the dialog font's average character width, a vertical unit an
// eighth of its height). The builder in platform/widgets turns one into widgets.

#include <cstdint>
#include <span>

enum class EControlKind : std::uint8_t {
  kStatic,         // text label
  kEdit,           // text box (single or multi-line)
  kButton,         // push button
  kDefButton,      // push button that Enter presses
  kCombo,          // drop-down list (no typing)
  kListBox,        // plain list of texts
  kCheckBox,       // check box that checks itself when clicked
  kRadio,          // radio button, exclusive within its group
  kGroupBox,       // frame with a title; decoration only, controls are not inside it
  kPicture,        // bitmap or icon (`image`)
  kProgress,       // progress bar 0..100
  kSpin,           // up/down arrows stepping the edit before it
  kListView,       // list of rows with columns
};

// Control style flags.
enum : std::uint32_t {
  kCsNone = 0,
  kCsDisabled = 1u << 0,
  kCsHidden = 1u << 1,
  kCsReadOnly = 1u << 2,
  kCsCentre = 1u << 3,       // centred text
  kCsRight = 1u << 4,        // right-aligned text
  kCsMultiLine = 1u << 5,
  kCsSorted = 1u << 6,       // lists and combos keep their entries sorted
  kCsBorder = 1u << 7,
  kCsVScroll = 1u << 8,
  kCsGroup = 1u << 9,        // starts a new group: radios after it are exclusive among themselves
  kCsPassword = 1u << 10,    // edit shows a mask character
  kCsNotify = 1u << 11,      // list box reports selection changes
  kCsSingleSel = 1u << 12,   // list view: one row at a time
  kCsSortDescending = 1u << 13,  // list view: descending sort style
  kCsNumber = 1u << 14,      // edit takes digits only
};

// Dialog style flags.
enum : std::uint32_t {
  kDsNone = 0,
  kDsCaption = 1u << 0,        // title bar
  kDsSysMenu = 1u << 1,        // close box
  kDsSizingBorder = 1u << 2,   // the user may resize it
  kDsCentre = 1u << 3,         // centred on its owner when first shown
  kDsMinimizeBox = 1u << 4,    // the user may minimise it
};

// A control's id is named once in res/ControlIds<group>.h, for its template and its dialog. Ids
// are per dialog: the same number may be another control elsewhere. OK and Cancel keep the ids
// every dialog shares (IDOK 1, IDCANCEL 2).
struct CControlTemplate {
  int id;                 // -1 for labels nobody addresses
  EControlKind kind;
  const char* text;       // UTF-8; '&' marks the mnemonic as in menus
  short x, y, w, h;       // dialog units
  std::uint32_t style = kCsNone;
  unsigned image = 0;     // bitmap or icon id of a picture
  const char* items = nullptr;  // initial entries of a list or combo, '\n' between them
};

struct CDialogTemplate {
  unsigned id;
  const char* caption;    // "" for the pages, which have no title bar
  short cx, cy;           // client size in dialog units
  const char* fontFace;
  int fontPoints;
  std::uint32_t style;
  std::span<const CControlTemplate> controls;
};
