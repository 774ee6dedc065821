// Access: the password flows (Enter, Create, Modify, Clear) driven through the real password
// dialogs, the service codes and the menu items they gate.

#include <QLineEdit>
#include <QTest>

#include "dialogs/PasswordDialog.h"
#include "main/MainDialogTestFixture.h"
#include "res/MenuResource.h"

namespace {
using S = EDialogSlot;

// A step: a menu command, or text typed into the open password dialog followed by OK.
struct CStep {
  // A nonzero value marks a menu step; zero means a typing step, so command id 0 cannot serve as a
  // menu step.
  unsigned command = 0;
  // The text put in the edit before OK. It is null only for menu steps, while Type("") types an
  // empty entry.
  const char* typed = nullptr;
};
CStep Menu(unsigned command) { return {command, nullptr}; }
CStep Type(const char* text) { return {0, text}; }

// One password flow: the profile's starting password, the steps, and the expected end state, which
// covers the boxes shown, access, both service items, any password dialog still open with its
// prompt and text, and the password the profile holds once the window closes.
struct CFlowCase {
  const char* legend;
  const char* password;  // the profile's
  std::vector<CStep> steps;
  // Compared in order with every box shown during the whole flow.
  std::vector<std::string> boxes;
  // Also fixes the menu: Enter is enabled only without access, Modify only with it.
  bool access;
  bool kalmanItem;
  bool charactItem;
  // Empty means no password dialog may be open and the window must be unlocked.
  std::optional<S> stillOpen;    // the password dialog left open, if any
  // Null skips the prompt check, as in "codes compare exactly".
  const char* prompt;            // its prompt, when it has one
  const char* text;              // the text left in its edit
  const char* passwordAfter;
};

// Trace of the second row: the profile has no password, so Enter opens kCreatePassword. "abc" then
// "abd" show "Wrong confirmation" and give no access. The same dialog is back at "Please enter a
// new password" with an empty edit, and the profile keeps "".
const CFlowCase kFlows[] = {
    {"no password: Enter creates one from two equal entries", "",
     {Menu(kCmdPasswordEnter), Type("abc"), Type("abc")}, {}, true, false, false, {}, nullptr,
     nullptr, "abc"},
    {"create with two different entries starts again", "",
     {Menu(kCmdPasswordEnter), Type("abc"), Type("abd")}, {"Wrong confirmation"}, false, false,
     false, S::kCreatePassword, "Please enter a new password", "", ""},
    {"create asks for the password again after the first entry", "",
     {Menu(kCmdPasswordEnter), Type("abc")}, {}, false, false, false, S::kCreatePassword,
     "Please enter the new password again", "", ""},
    {"create accepts an empty password", "", {Menu(kCmdPasswordEnter), Type(""), Type("")}, {},
     true, false, false, {}, nullptr, nullptr, ""},
    {"the password grants access, no service item", "secret",
     {Menu(kCmdPasswordEnter), Type("secret")}, {}, true, false, false, {}, nullptr, nullptr,
     "secret"},
    {"the Kalman code grants access and its item only", "secret",
     {Menu(kCmdPasswordEnter), Type("corvik")}, {}, true, true, false, {}, nullptr, nullptr,
     "secret"},
    {"the characteristics code grants access and its item only", "secret",
     {Menu(kCmdPasswordEnter), Type("pelmut")}, {}, true, false, true, {}, nullptr, nullptr,
     "secret"},
    {"codes compare exactly", "secret", {Menu(kCmdPasswordEnter), Type("Corvik")},
     {"Wrong Password"}, false, false, false, S::kEnterPassword, nullptr, "Corvik", "secret"},
    {"the password after a code grays both service items", "secret",
     {Menu(kCmdPasswordEnter), Type("corvik"), Menu(kCmdPasswordClear), Menu(kCmdPasswordEnter),
      Type("secret")},
     {}, true, false, false, {}, nullptr, nullptr, "secret"},
    {"Clear then a wrong password: no access, the dialog keeps the text", "secret",
     {Menu(kCmdPasswordEnter), Type("secret"), Menu(kCmdPasswordClear), Menu(kCmdPasswordEnter),
      Type("wrong")},
     {"Wrong Password"}, false, false, false, S::kEnterPassword, nullptr, "wrong", "secret"},
    {"modify: a wrong old password stays at the first step", "secret",
     {Menu(kCmdPasswordEnter), Type("secret"), Menu(kCmdPasswordModify), Type("nope")},
     {"Wrong Password"}, true, false, false, S::kModifyPassword,
     "Please enter the old password again", "nope", "secret"},
    {"modify: the old password as the new one is refused", "secret",
     {Menu(kCmdPasswordEnter), Type("secret"), Menu(kCmdPasswordModify), Type("secret"),
      Type("secret")},
     {"Old and new password must be different"}, true, false, false, S::kModifyPassword,
     "Please enter a new password", "", "secret"},
    {"modify: a wrong confirmation goes back to the old password", "secret",
     {Menu(kCmdPasswordEnter), Type("secret"), Menu(kCmdPasswordModify), Type("secret"),
      Type("new1"), Type("new2")},
     {"Wrong confirmation"}, true, false, false, S::kModifyPassword,
     "Please enter the old password again", "", "secret"},
    {"modify: the new password is in force, access stays", "secret",
     {Menu(kCmdPasswordEnter), Type("secret"), Menu(kCmdPasswordModify), Type("secret"),
      Type("new1"), Type("new1")},
     {}, true, false, false, {}, nullptr, nullptr, "new1"},
    {"modify to a service code unlocks its item", "secret",
     {Menu(kCmdPasswordEnter), Type("secret"), Menu(kCmdPasswordModify), Type("secret"),
      Type("pelmut"), Type("pelmut")},
     {}, true, false, true, {}, nullptr, nullptr, "pelmut"},
};

class MainDialogAccessTest : public CMainDialogFixture,
                             public ::testing::WithParamInterface<CFlowCase> {
 protected:
  // Checks the three password slots in order and returns the first that holds a CPasswordDialog,
  // or null when none is open.
  CPasswordDialog* OpenPasswordDialog() const {
    for (S slot : {S::kEnterPassword, S::kCreatePassword, S::kModifyPassword})
      if (auto* d = qobject_cast<CPasswordDialog*>(m_window->Dialog(slot))) return d;
    return nullptr;
  }
  // Takes the first QLineEdit child, so each password dialog is expected to carry exactly one
  // edit.
  static QLineEdit* Edit(CPasswordDialog* d) { return d->findChild<QLineEdit*>(); }
};

TEST_P(MainDialogAccessTest, FlowEndsAsExpected) {
  const CFlowCase& c = GetParam();
  // The profile password is set before Open, so the window starts from it; an empty string makes
  // Enter open the create dialog instead of the enter dialog.
  m_profile.m_password = c.password;
  Open();
  for (const CStep& step : c.steps) {
    if (step.command) {
      // Password -> Clear is used with the dialogs closed, as the locked menu demands.
      m_window->OnCommand(step.command);
      Pump();
      continue;
    }
    // A typing step needs an open password dialog; the assertion below ends the test at once if
    // the previous step left none.
    CPasswordDialog* dialog = OpenPasswordDialog();
    ASSERT_NE(dialog, nullptr) << "no password dialog to type into";
    // setText fills the whole entry at once; the Return key then triggers the default button,
    // which is the OK step.
    Edit(dialog)->setText(QString::fromUtf8(step.typed));
    QTest::keyClick(Edit(dialog), Qt::Key_Return);  // the default button
    // Lets the dialog's messages reach the window before the next step looks for a dialog.
    Pump();
  }
  EXPECT_EQ(BoxTexts(), c.boxes);
  EXPECT_EQ(m_window->AccessGranted(), c.access);
  EXPECT_EQ(m_window->IsMenuEnabled(kCmdPasswordEnter), !c.access);
  EXPECT_EQ(m_window->IsMenuEnabled(kCmdPasswordModify), c.access);
  EXPECT_EQ(m_window->IsMenuEnabled(kCmdKalman), c.kalmanItem);
  EXPECT_EQ(m_window->IsMenuEnabled(kCmdClockCharacteristics), c.charactItem);
  // Looked up again after all steps, because Modify and Create flows replace or reuse the dialog.
  CPasswordDialog* dialog = OpenPasswordDialog();
  if (c.stillOpen) {
    ASSERT_NE(dialog, nullptr);
    // The open dialog must sit in the expected slot, not merely be some password dialog.
    EXPECT_EQ(m_window->Dialog(*c.stillOpen), dialog);
    if (c.prompt) {
      // The prompt is read from a different control id depending on the dialog's kind: 1099 for a
      // create dialog, 1232 otherwise.
      const int promptId = dialog->Kind() == CPasswordDialog::EKind::kCreate ? 1099 : 1232;
      EXPECT_EQ(dialog->ControlText(promptId), c.prompt);
    }
    EXPECT_EQ(Edit(dialog)->text().toStdString(), c.text);
  } else {
    EXPECT_EQ(dialog, nullptr);
    // No dialog left open must also mean the window is no longer locked.
    EXPECT_FALSE(m_window->IsLocked());
  }
  // The password goes back to the profile when the window closes.
  m_window->close();
  // Checked only after close, since the profile copy receives the password then; "modify" rows end
  // with the new one.
  EXPECT_EQ(m_window->Profile().m_password, c.passwordAfter);
}

// Names are built from the index ("case0", "case1", …) because the legends contain spaces.
INSTANTIATE_TEST_SUITE_P(Flows, MainDialogAccessTest, ::testing::ValuesIn(kFlows),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

class MainDialogPasswordDialogTest : public CMainDialogFixture {};

// The profile password has ten characters. The eleventh keystroke "X" is dropped, so the edit
// holds exactly the password and Return grants access.
TEST_F(MainDialogPasswordDialogTest, TheEditTakesNoEleventhCharacterAndHasTheFocus) {
  m_profile.m_password = "0123456789";
  Open();
  m_window->OnCommand(kCmdPasswordEnter);
  auto* dialog = qobject_cast<CPasswordDialog*>(m_window->Dialog(S::kEnterPassword));
  ASSERT_NE(dialog, nullptr);
  auto* edit = dialog->findChild<QLineEdit*>();
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
  // Accepts either the application's focus widget or the dialog's own focus widget.
  EXPECT_EQ(QApplication::focusWidget() == edit || dialog->focusWidget() == edit, true);
  QTest::keyClicks(edit, "0123456789X");
  EXPECT_EQ(edit->text(), "0123456789");
  QTest::keyClick(edit, Qt::Key_Return);
  Pump();
  EXPECT_TRUE(m_window->AccessGranted());
}

// Escape closes the enter dialog without granting access. A later LINK_ERROR closes a reopened
// one, checked straight after Post without a Pump.
TEST_F(MainDialogPasswordDialogTest, EscapeCancelsAndLinkLossClosesThem) {
  m_profile.m_password = "secret";
  Open();
  m_window->OnCommand(kCmdPasswordEnter);
  auto* dialog = qobject_cast<CPasswordDialog*>(m_window->Dialog(S::kEnterPassword));
  ASSERT_NE(dialog, nullptr);
  QTest::keyClick(dialog, Qt::Key_Escape);
  Pump();
  EXPECT_FALSE(IsOpen(S::kEnterPassword));
  EXPECT_FALSE(m_window->AccessGranted());

  Post(AppMsg::PUT_LED_DC_ON);
  m_window->OnCommand(kCmdPasswordEnter);
  ASSERT_TRUE(IsOpen(S::kEnterPassword));
  Post(AppMsg::LINK_ERROR);
  EXPECT_FALSE(IsOpen(S::kEnterPassword));
}
}  // namespace
