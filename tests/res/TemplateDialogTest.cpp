/*
 * Tests for the widget dialog that builds a Qt form from a control template laid out in dialog
 * units. CProbeDialog wraps the base dialog, counts how often each handler runs and records the
 * ids it is given. The tests use the probe template and several application templates to check
 * five areas: unit scaling and placement, lookup by id, the open and close paths with their result
 * codes, list contents and selection, and field validation through the scripted message boxes in
 * m_prompts. CUiTest creates the application once and supplies those prompts, so every widget test
 * derives from it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "platform/widgets/SpinButton.h"
#include "platform/widgets/TemplateDialog.h"
#include "res/Templates.h"
#include "support/UiTestApp.h"

namespace {
using K = EControlKind;

// A small dialog with one of everything the tests below press on.
constexpr CControlTemplate kProbeControls[] = {
    {-1, K::kStatic, "&Hours", 5, 5, 30, 8},
    {10, K::kEdit, "", 40, 4, 40, 12, kCsBorder},
    {11, K::kEdit, "", 40, 20, 40, 12, kCsBorder},
    {50, K::kSpin, "", 82, 20, 8, 12},
    {20, K::kRadio, "A", 5, 40, 30, 10, kCsGroup},
    {21, K::kRadio, "B", 40, 40, 30, 10},
    {22, K::kRadio, "C", 5, 52, 30, 10, kCsGroup},
    {23, K::kRadio, "D", 40, 52, 30, 10},
    {30, K::kCombo, "", 5, 66, 60, 50, kCsSorted},
    {31, K::kListBox, "", 70, 66, 60, 30, kCsNotify},
    {32, K::kCheckBox, "Check", 5, 100, 60, 10},
    {40, K::kButton, "Other", 5, 112, 40, 14},
    {1, K::kDefButton, "OK", 50, 112, 40, 14},
    {2, K::kButton, "Cancel", 95, 112, 40, 14},
    {-1, K::kStatic, "Save && go &", 5, 130, 60, 8},
};
// The dialog is 140 by 140 dialog units; the font named here is what fixes the pixel size of one
// unit.
const CDialogTemplate kProbe{9001, "Probe", 140, 140, "MS Sans Serif", 8,
                             kDsCaption | kDsSysMenu, kProbeControls};

// Calls through to the base OK and Cancel handlers, so the dialog still hides and records its
// result code while the counters record the call.
class CProbeDialog : public CTemplateDialog {
 public:
  explicit CProbeDialog(const CDialogTemplate& tpl = kProbe) : CTemplateDialog(tpl) {}
  // Each counter starts at zero for every dialog; inits must stay at 1 however often the dialog is
  // shown or run.
  int inits = 0, oks = 0, cancels = 0;
  // Ids in the order the handlers received them, so the tests can compare whole sequences.
  std::vector<int> commands, selChanges;

 protected:
  void OnInitDialog() override { ++inits; }
  void OnOK() override {
    ++oks;
    CTemplateDialog::OnOK();
  }
  void OnCancel() override {
    ++cancels;
    CTemplateDialog::OnCancel();
  }
  void OnCommand(int id) override { commands.push_back(id); }
  void OnSelChange(int id) override { selChanges.push_back(id); }
};

class TemplateDialogTest : public CUiTest {};
}  // namespace

// CDialogUnits(6, 13) maps 4 horizontal units to 6 pixels and 8 vertical units to 13 pixels,
// rounding halves away from zero.
TEST(DialogUnitsTest, ScalesEachCoordinateWithRounding) {
  CDialogUnits u(6, 13);
  EXPECT_EQ(u.X(4), 6);
  EXPECT_EQ(u.X(3), 5);    // 4.5 rounds up
  EXPECT_EQ(u.X(-3), -5);  // and away from zero below it
  EXPECT_EQ(u.Y(8), 13);
  EXPECT_EQ(u.Y(5), 8);    // 8.125
  // x 6*6/4=9, y 31*13/8=50.375 gives 50, width 63*6/4=94.5 gives 95, height 18*13/8=29.25 gives
  // 29.
  EXPECT_EQ(u.Rect(6, 31, 63, 18), QRect(9, 50, 95, 29));
  EXPECT_EQ(MulDiv(7, 5, 2), 18);
  // A zero divisor yields -1 instead of faulting.
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

// ControlAs returns null when the id is unknown or the widget is not of the requested type, so
// each assertion checks both the id and the kind.
TEST_F(TemplateDialogTest, ControlsAreFoundByIdAndPlacedFromDialogUnits) {
  CTemplateDialog dlg(kProfileBoxTemplate);
  auto* combo = dlg.ControlAs<QComboBox>(1240);
  ASSERT_NE(combo, nullptr);
  auto* start = dlg.ControlAs<QPushButton>(1);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->text(), "Start Calvoran");
  EXPECT_TRUE(start->isDefault());
  EXPECT_EQ(dlg.ControlText(1242),
            "To access your personnal profile, please choose from the list below :");
  // An id that is not in the template gives null, not an exception.
  EXPECT_EQ(dlg.Control(4242), nullptr);
  EXPECT_EQ(dlg.windowTitle(), "Calvoran - Profile Box");
  const CDialogUnits& u = dlg.Units();
  EXPECT_EQ(dlg.Control(1242)->geometry(), u.Rect(34, 36, 141, 22));
  // The dialog's own size comes from the template's width and height through the same units as its
  // controls.
  EXPECT_EQ(dlg.size(), u.Size(215, 142));
  // A closed drop-down list is not as tall as the list it drops.
  EXPECT_LT(combo->height(), u.Y(55));
}

// ReserveTop takes pixels and accumulates: 20 then 10 reserves 30, the dialog grows by 30 and
// every control moves down by 30.
TEST_F(TemplateDialogTest, ReservedBandPushesControlsDown) {
  CTemplateDialog dlg(kMainTemplate);
  const QSize before = dlg.size();
  const QPoint logo = dlg.Control(1000)->pos();
  dlg.ReserveTop(20);
  dlg.ReserveTop(10);
  EXPECT_EQ(dlg.ReservedTop(), 30);
  EXPECT_EQ(dlg.size(), before + QSize(0, 30));
  EXPECT_EQ(dlg.Control(1000)->pos(), logo + QPoint(0, 30));
}

// Doubling the point size raises both base units, and because every position and size is derived
// from them, the dialog and its controls all grow.
TEST_F(TemplateDialogTest, SizesGrowWithTheFont) {
  QFont small = TemplateFont(kGpsStatusTemplate);
  QFont large = small;
  large.setPointSize(small.pointSize() * 2);
  CTemplateDialog a(kGpsStatusTemplate, small);
  CTemplateDialog b(kGpsStatusTemplate, large);
  EXPECT_GT(b.Units().BaseX(), a.Units().BaseX());
  EXPECT_GT(b.Units().BaseY(), a.Units().BaseY());
  EXPECT_GT(b.width(), a.width());
  EXPECT_GT(b.height(), a.height());
  EXPECT_GT(b.Control(1063)->x(), a.Control(1063)->x());
  EXPECT_GT(b.Control(1063)->width(), a.Control(1063)->width());
}

// kCsGroup opens a new group, so radios 20 and 21 form one group and 22 and 23 another; checking
// in one group leaves the other alone.
TEST_F(TemplateDialogTest, RadiosAreExclusiveWithinTheirGroupOnly) {
  CProbeDialog dlg;
  dlg.CheckControl(20, true);
  dlg.CheckControl(22, true);
  EXPECT_TRUE(dlg.IsChecked(20));
  EXPECT_TRUE(dlg.IsChecked(22));
  dlg.CheckControl(21, true);
  EXPECT_FALSE(dlg.IsChecked(20));
  EXPECT_TRUE(dlg.IsChecked(21));
  EXPECT_TRUE(dlg.IsChecked(22));
  // A group can be left with nothing checked.
  dlg.CheckControl(21, false);
  EXPECT_FALSE(dlg.IsChecked(20));
  EXPECT_FALSE(dlg.IsChecked(21));
  // Clicking still switches between the radios of a group, and reports the click.
  dlg.ControlAs<QRadioButton>(23)->click();
  EXPECT_FALSE(dlg.IsChecked(22));
  EXPECT_TRUE(dlg.IsChecked(23));
  // Only the click reaches OnCommand; CheckControl changes state without reporting, and radios
  // never report a selection change.
  EXPECT_EQ(dlg.commands, std::vector<int>{23});
  EXPECT_TRUE(dlg.selChanges.empty());
}

// Covers every way to close the dialog: OK sets result 1, while Escape, close() and Cancel each go
// through OnCancel and set result 2. OnInitDialog runs on the first showing only.
TEST_F(TemplateDialogTest, ButtonsEscapeAndCloseReachTheHandlers) {
  CProbeDialog dlg;
  int commandSignals = 0;
  // The override does not call the base OnCommand, yet the signal still fires twice, so the signal
  // is emitted apart from the virtual handler.
  QObject::connect(&dlg, &CTemplateDialog::Command, [&](int) { ++commandSignals; });
  dlg.ShowModeless();
  EXPECT_EQ(dlg.inits, 1);
  dlg.ControlAs<QPushButton>(40)->click();
  dlg.ControlAs<QCheckBox>(32)->click();
  EXPECT_EQ(dlg.commands, (std::vector<int>{40, 32}));
  EXPECT_EQ(commandSignals, 2);

  dlg.ControlAs<QPushButton>(1)->click();
  EXPECT_EQ(dlg.oks, 1);
  EXPECT_EQ(dlg.result(), 1);
  EXPECT_FALSE(dlg.isVisible());

  dlg.ShowModeless();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&dlg, &escape);
  EXPECT_EQ(dlg.cancels, 1);
  EXPECT_EQ(dlg.result(), 2);
  EXPECT_FALSE(dlg.isVisible());

  dlg.ShowModeless();
  dlg.close();
  EXPECT_EQ(dlg.cancels, 2);
  dlg.ControlAs<QPushButton>(2)->click();
  EXPECT_EQ(dlg.cancels, 3);
  EXPECT_EQ(dlg.inits, 1);  // initialised once however often it is shown
  EXPECT_EQ(dlg.oks, 1);
}

// Combo 30 carries kCsSorted. AddString returns the index at which the new entry landed.
TEST_F(TemplateDialogTest, SortedListsAndSelectionWithoutNotifications) {
  CProbeDialog dlg;
  for (const char* s : {"beta", "Alpha", "gamma", "alpha2"}) dlg.AddString(30, s);
  ASSERT_EQ(dlg.GetCount(30), 4);
  EXPECT_EQ(dlg.GetItemText(30, 0), "Alpha");
  EXPECT_EQ(dlg.GetItemText(30, 1), "alpha2");
  EXPECT_EQ(dlg.GetItemText(30, 3), "gamma");
  EXPECT_EQ(dlg.GetCurSel(30), -1);  // adding selects nothing
  EXPECT_EQ(dlg.ControlText(30), "");
  EXPECT_EQ(dlg.SelectEntry(30, "alpha"), -1);  // exact and case-sensitive
  EXPECT_EQ(dlg.SelectEntry(30, "gamma"), 3);
  EXPECT_EQ(dlg.ControlText(30), "gamma");
  // Index 0 shows that sorting ignores case: by byte value "Alpha" would come before "aardvark".
  EXPECT_EQ(dlg.AddString(30, "aardvark"), 0);
  // "gamma" moves from index 3 to 4, and the current selection follows it.
  EXPECT_EQ(dlg.ControlText(30), "gamma");  // the selection moves with its entry

  // An unsorted list keeps the order of insertion.
  for (const char* s : {"z", "a"}) dlg.AddString(31, s);
  EXPECT_EQ(dlg.GetItemText(31, 0), "z");
  dlg.SetCurSel(31, 1);
  EXPECT_EQ(dlg.ControlText(31), "a");
  dlg.ResetContent(31);
  EXPECT_EQ(dlg.GetCount(31), 0);
  EXPECT_EQ(dlg.GetCurSel(31), -1);
  // SetCurSel and ResetContent are calls from code, so neither reports a selection change.
  EXPECT_TRUE(dlg.selChanges.empty());

  // The user picking an entry is reported.
  dlg.AddString(31, "q");
  dlg.ControlAs<QListWidget>(31)->setCurrentRow(0);
  // Only a change made through the widget itself is reported, here for list 31, which carries
  // kCsNotify.
  EXPECT_EQ(dlg.selChanges, std::vector<int>{31});
}

// Entries written into a template are loaded in their written order, with nothing selected; the
// speed combo starts disabled.
TEST_F(TemplateDialogTest, TemplateEntriesKeepTheirOrderUnlessSorted) {
  CTemplateDialog dlg(kSetupComPortTemplate);
  const char* speeds[] = {"2400", "4800", "9600", "19200"};
  ASSERT_EQ(dlg.GetCount(1082), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dlg.GetItemText(1082, i), speeds[i]);
  EXPECT_EQ(dlg.GetCurSel(1082), -1);
  EXPECT_FALSE(dlg.IsControlEnabled(1082));
  CTemplateDialog edit(kEditProfileTemplate);
  ASSERT_EQ(edit.GetCount(1079), 7);
  EXPECT_EQ(edit.GetItemText(1079, 4), "VYE_KOTA");
  EXPECT_EQ(edit.GetItemText(1079, 6), "VYF");
}

// A label takes the control after it in the template as its buddy, so "&Hours" focuses edit 10.
TEST_F(TemplateDialogTest, LabelMnemonicsFocusTheNextControl) {
  CProbeDialog dlg;
  auto labels = dlg.findChildren<QLabel*>();
  QLabel* hours = nullptr;
  QLabel* save = nullptr;
  for (QLabel* l : labels) {
    if (l->text() == "&Hours") hours = l;
    if (l->text().startsWith("Save")) save = l;
  }
  ASSERT_NE(hours, nullptr);
  EXPECT_EQ(hours->buddy(), dlg.Control(10));
  // With nothing after it to focus, a label shows its text without mnemonic marks.
  ASSERT_NE(save, nullptr);
  // "Save && go &" is the last control: the doubled ampersand becomes one and the trailing lone
  // ampersand is dropped.
  EXPECT_EQ(save->text(), "Save & go ");
  EXPECT_EQ(save->buddy(), nullptr);
}

// Each refused value leaves the output variable unchanged, shows one message and moves focus to
// the field. GetInt is checked with both a long long and a one-byte output.
TEST_F(TemplateDialogTest, RefusedFieldsShowTheStandardMessageAndTakeTheFocus) {
  CProbeDialog dlg;
  long long v = 7;
  dlg.SetControlText(10, "abc");
  EXPECT_FALSE(dlg.GetInt(10, 0, 23, &v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(dlg.focusWidget(), dlg.Control(10));

  // 24 is one past the 0..23 range, so this gives the range message, not the integer message.
  dlg.SetControlText(11, "24");
  std::uint8_t hour = 9;
  EXPECT_FALSE(dlg.GetInt(11, 0, 23, &hour));
  EXPECT_EQ(hour, 9);
  EXPECT_EQ(dlg.focusWidget(), dlg.Control(11));
  // An out-of-range value is also selected, so the user can type over it.
  EXPECT_EQ(dlg.ControlAs<QLineEdit>(11)->selectedText(), "24");

  // Spaces around the number are accepted and trimmed.
  dlg.SetControlText(11, " 23 ");
  EXPECT_TRUE(dlg.GetInt(11, 0, 23, &hour));
  EXPECT_EQ(hour, 23);

  double d = 0;
  // A comma is not taken as a decimal separator.
  dlg.SetControlText(10, "12,5");
  EXPECT_FALSE(dlg.GetDouble(10, &d));
  dlg.SetControlText(10, "-0.5");
  EXPECT_TRUE(dlg.GetDouble(10, &d));
  EXPECT_DOUBLE_EQ(d, -0.5);

  std::string s = "kept";
  // Eleven characters against a limit of ten is refused; exactly ten is accepted.
  dlg.SetControlText(10, "12345678901");
  EXPECT_FALSE(dlg.GetText(10, 10, &s));
  EXPECT_EQ(s, "kept");
  dlg.SetControlText(10, "1234567890");
  EXPECT_TRUE(dlg.GetText(10, 10, &s));
  EXPECT_EQ(s, "1234567890");

  // Four messages for four refusals; the accepted reads showed nothing.
  ASSERT_EQ(m_prompts.shown.size(), 4u);
  EXPECT_EQ(m_prompts.shown[0].text, "Please enter an integer.");
  EXPECT_EQ(m_prompts.shown[1].text, "Please enter an integer between 0 and 23.");
  EXPECT_EQ(m_prompts.shown[2].text, "Please enter a number.");
  EXPECT_EQ(m_prompts.shown[3].text, "Please enter no more than 10 characters.");
  EXPECT_EQ(m_prompts.shown[0].caption, "");  // the application's name
}

// The replacement takes the old control's parent, geometry, enabled state and text, and becomes
// the widget found under that id.
TEST_F(TemplateDialogTest, ReplacedControlKeepsPlaceStateAndText) {
  CProbeDialog dlg;
  dlg.SetControlText(11, "before");
  dlg.EnableControl(11, false);
  const QRect where = dlg.Control(11)->geometry();
  auto* replacement = new QLineEdit;
  EXPECT_EQ(dlg.ReplaceControl(11, replacement), replacement);
  EXPECT_EQ(dlg.Control(11), replacement);
  EXPECT_EQ(replacement->parentWidget(), &dlg);
  EXPECT_EQ(replacement->geometry(), where);
  EXPECT_FALSE(replacement->isEnabled());
  EXPECT_EQ(dlg.ControlText(11), "before");
  // An unknown id replaces nothing and returns null.
  EXPECT_EQ(dlg.ReplaceControl(4242, new QLineEdit), nullptr);
}

// The zero-delay timer fires once the modal loop is running and clicks a button; DoModal returns
// the code that button ended with. The second run does not initialise the dialog again.
TEST_F(TemplateDialogTest, ModalRunReturnsTheCodeItEndedWith) {
  CProbeDialog dlg;
  QTimer::singleShot(0, &dlg, [&dlg] { dlg.ControlAs<QPushButton>(1)->click(); });
  EXPECT_EQ(dlg.DoModal(), 1);
  QTimer::singleShot(0, &dlg, [&dlg] { dlg.ControlAs<QPushButton>(2)->click(); });
  EXPECT_EQ(dlg.DoModal(), 2);
  EXPECT_EQ(dlg.inits, 1);
}

// Spin 50 comes right after edit 11 in the template, so edit 11 is its buddy by default.
TEST_F(TemplateDialogTest, SpinStepsTheEditBeforeItWithinItsRange) {
  CProbeDialog dlg;
  auto* spin = dlg.ControlAs<CSpinButton>(50);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->Buddy(), dlg.Control(11));
  dlg.SetSpinRange(50, 1, 31);
  // With empty text, a step sets the bottom of the range, 1.
  spin->Step(+1);  // nothing readable: the bottom of the range
  EXPECT_EQ(dlg.ControlText(11), "1");
  // Steps are clamped at both ends: 1 stays 1 and 31 stays 31.
  spin->Step(-1);
  EXPECT_EQ(dlg.ControlText(11), "1");
  dlg.SetControlText(11, "31");
  spin->Step(+1);
  EXPECT_EQ(dlg.ControlText(11), "31");
  spin->Step(-1);
  EXPECT_EQ(dlg.ControlText(11), "30");
  // After SetSpinBuddy the spin steps edit 10 and leaves edit 11 at 30.
  dlg.SetSpinBuddy(50, 10);
  dlg.SetControlText(10, "5");
  spin->Step(+1);
  EXPECT_EQ(dlg.ControlText(10), "6");
  EXPECT_EQ(dlg.ControlText(11), "30");
}
