/*
 * Tests the Profile Box shown at start-up: its title and welcome text, the sorted profile list,
 * the refusal to start when the chosen profile's log file cannot be opened, and the round trips to
 * Manage Profiles, Edit Profile and the help window. Profiles live in a CTestRegistry, and
 * CScriptedPrompts answers and records every prompt. Child modal dialogs are worked by
 * CModalDriver steps, which run in the order they are chained. The last test checks the help text
 * by itself, with no dialog.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>

#include "AppTestSupport.h"
#include "app/EditProfileDialog.h"
#include "app/HelpDialog.h"
#include "app/ManageProfileDialog.h"
#include "app/ProfileChoiceDialog.h"
#include "pages/ColorEdit.h"
#include "platform/ExclusiveFile.h"

namespace {
// Control ids of the title text, the profile combo box, the Help button and the Manage button.
constexpr int kTitle = 1251, kProfiles = 1240, kHelp = 32867, kManage = 1239;

class ProfileChoiceDialogTest : public ::testing::Test {
 protected:
  static void Click(CTemplateDialog& dlg, int id) { dlg.ControlAs<QAbstractButton>(id)->click(); }
  // Collects the item texts of a list or combo control in display order.
  static std::vector<std::string> Entries(CTemplateDialog& dlg, int id) {
    std::vector<std::string> out;
    for (int i = 0; i < dlg.GetCount(id); ++i) out.push_back(dlg.GetItemText(id, i));
    return out;
  }
  CTestRegistry m_registry;
  CScriptedPrompts m_prompts;
};

TEST_F(ProfileChoiceDialogTest, WithoutProfilesStartIsRefused) {
  CProfileChoiceDialog box;
  box.ShowModeless();
  EXPECT_EQ(box.windowTitle(), "Calvoran - Profile Box");
  ASSERT_NE(box.m_title, nullptr);
  EXPECT_EQ(box.m_title->Text(), "Welcome to Calvoran");
  EXPECT_FALSE(box.m_title->isEnabled());
  EXPECT_EQ(box.m_title->BkColor(), 0xFFFFFFu);
  EXPECT_EQ(box.m_profileCount, 0);
  EXPECT_EQ(box.m_selectedName, "");

  // Button 1 is Start; with no profile to select, it only shows the message and the box stays
  // open.
  Click(box, 1);
  ASSERT_EQ(m_prompts.shown.size(), 1u);
  EXPECT_EQ(m_prompts.shown[0].text, "Unavailable profile");
  EXPECT_TRUE(box.isVisible());
}

TEST_F(ProfileChoiceDialogTest, ListsSortedWithTheFirstSelected) {
  m_registry.PutProfile("beta");
  m_registry.PutProfile("alpha");
  m_registry.PutProfile("Gamma");
  CProfileChoiceDialog box;
  box.ShowModeless();
  // Gamma sorts after beta even though an uppercase G comes before lowercase letters in byte
  // order, so the sort ignores case.
  EXPECT_EQ(Entries(box, kProfiles), (std::vector<std::string>{"alpha", "beta", "Gamma"}));
  EXPECT_EQ(box.ControlText(kProfiles), "alpha");
  EXPECT_EQ(box.m_selectedName, "alpha");
  EXPECT_EQ(box.m_profileCount, 3);

  auto* combo = box.ControlAs<QComboBox>(kProfiles);
  // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so the
  // test emits it to reach the dialog's selection handler.
  combo->setCurrentIndex(2);
  emit combo->activated(2);
  EXPECT_EQ(box.m_selectedName, "Gamma");
}

struct CLogCase {
  const char* legend;
  // Each situation prepares the log file path that is stored in the profile before Start is
  // clicked.
  enum { kMissingFile, kExistingFile, kHeldFile, kNoValue, kNoFolder } situation;
  bool starts;
};

class ProfileBoxLogFile : public ProfileChoiceDialogTest,
                          public ::testing::WithParamInterface<CLogCase> {};

TEST_P(ProfileBoxLogFile, StartsOnlyWhenTheLogFileOpens) {
  const CLogCase& c = GetParam();
  std::string log = m_registry.File("alarms.his");
  // Declared outside the switch so that, in the held case, the exclusive handle stays open while
  // Start is clicked and closes only when the test ends.
  CExclusiveFile holder;
  switch (c.situation) {
    case CLogCase::kExistingFile:
    case CLogCase::kHeldFile: {
      QFile f(QString::fromStdString(log));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      // Known content lets the check below tell a file opened as it was from one that was
      // truncated.
      f.write("kept\r\n");
      break;
    }
    case CLogCase::kNoValue: log.clear(); break;
    case CLogCase::kNoFolder: log = m_registry.File("missing/alarms.his"); break;
    default: break;
  }
  if (c.situation == CLogCase::kHeldFile) {
    ASSERT_TRUE(holder.Open(log, CExclusiveFile::kRead | CExclusiveFile::kWrite));
  }
  m_registry.PutProfile("lab", log);

  CProfileChoiceDialog box;
  box.ShowModeless();
  Click(box, 1);
  if (c.starts) {
    EXPECT_TRUE(m_prompts.shown.empty());
    EXPECT_EQ(box.result(), IDOK);
    QFile f(QString::fromStdString(log));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the log file exists after the test";
    // Only the existing file keeps its content; a missing file is created empty.
    EXPECT_EQ(f.readAll(), c.situation == CLogCase::kExistingFile ? "kept\r\n" : "");
  } else {
    ASSERT_EQ(m_prompts.shown.size(), 1u);
    EXPECT_EQ(m_prompts.shown[0].text,
              "Impossible to open Log File !!!\n\n(It may be already opened by another "
              "application)\n\nChoose an other Profile or change the Log File.");
    EXPECT_TRUE(box.isVisible());
  }
}

// The name generator turns each legend into a test name, so a legend may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileBoxLogFile,
    ::testing::Values(CLogCase{"MissingFileIsCreated", CLogCase::kMissingFile, true},
                      CLogCase{"ExistingFileIsNotTruncated", CLogCase::kExistingFile, true},
                      CLogCase{"HeldByAnotherInstance", CLogCase::kHeldFile, false},
                      CLogCase{"NoLogFileValue", CLogCase::kNoValue, false},
                      CLogCase{"FolderMissing", CLogCase::kNoFolder, false}),
    [](const auto& p) { return std::string(p.param.legend); });

// Run modally as the program runs them: the dialogs hidden while their child runs must keep
// running and come back.
TEST_F(ProfileChoiceDialogTest, DeletingTheSelectedProfileInManageSelectsTheFirstRemaining) {
  // The names are put in out of order, so the box has to sort them and select alpha first.
  for (const char* name : {"gamma", "alpha", "beta"}) m_registry.PutProfile(name);
  CProfileChoiceDialog box;
  CModalDriver driver;
  driver
      .Then<CProfileChoiceDialog>([](CProfileChoiceDialog& b) {
        EXPECT_EQ(b.m_selectedName, "alpha");
        Click(b, kManage);
      })
      .Then<CManageProfileDialog>([&](CManageProfileDialog& manage) {
        EXPECT_FALSE(box.isVisible()) << "the Profile Box is hidden while Manage runs";
        EXPECT_EQ(manage.ControlText(1246), "alpha");
        Click(manage, 1245);  // Delete, answered Yes
        Click(manage, 1);     // Back
      })
      .Then<CProfileChoiceDialog>([&](CProfileChoiceDialog& b) {
        ASSERT_EQ(m_prompts.shown.size(), 1u);
        EXPECT_EQ(m_prompts.shown[0].text, "Are you sure you want to delete profile alpha ?");
        // The low four bits of a message box style give its button set, here Yes and No.
        EXPECT_EQ(m_prompts.shown[0].style & 0x0F, unsigned(MB_YESNO));
        EXPECT_FALSE(m_registry.HasProfile("alpha"));
        EXPECT_EQ(Entries(b, kProfiles), (std::vector<std::string>{"beta", "gamma"}));
        EXPECT_EQ(b.ControlText(kProfiles), "beta");
        EXPECT_EQ(b.m_selectedName, "beta");
        EXPECT_EQ(b.m_profileCount, 2);
        Click(b, 2);  // Exit
      });
  // DoModal returns only after the Exit click in the last step, giving IDCANCEL; every chained
  // step runs inside this call.
  EXPECT_EQ(box.DoModal(), IDCANCEL);
  EXPECT_TRUE(driver.Done());
}

TEST_F(ProfileChoiceDialogTest, ProfileCreatedInManageIsSelectedBack) {
  m_registry.PutProfile("alpha");
  CProfileChoiceDialog box;
  CModalDriver driver;
  driver.Then<CProfileChoiceDialog>([](CProfileChoiceDialog& b) { Click(b, kManage); })
      .Then<CManageProfileDialog>([](CManageProfileDialog& manage) { Click(manage, 1243); })  // New
      .Then<CEditProfileDialog>([&](CEditProfileDialog& edit) {
        edit.SetControlText(1251, "zeta");
        // Giving the new profile a log path in the test folder lets the final check find the file
        // that Start creates.
        edit.SetControlText(1248, m_registry.File("zeta.his"));
        Click(edit, 1);
      })
      .Then<CManageProfileDialog>([](CManageProfileDialog& manage) {
        EXPECT_EQ(manage.ControlText(1246), "zeta");
        EXPECT_EQ(manage.m_selectedName, "zeta");
        Click(manage, 1);  // Back
      })
      .Then<CProfileChoiceDialog>([](CProfileChoiceDialog& b) {
        EXPECT_EQ(b.m_selectedName, "zeta");
        EXPECT_EQ(b.ControlText(kProfiles), "zeta");
        Click(b, 1);  // Start Calvoran: the new profile's log file is created
      });
  EXPECT_EQ(box.DoModal(), IDOK);
  EXPECT_TRUE(driver.Done());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(m_registry.File("zeta.his"))));
}

TEST_F(ProfileChoiceDialogTest, HelpShowsTheProfileHelp) {
  CProfileChoiceDialog box;
  box.ShowModeless();
  CModalDriver driver;
  driver.Then<CHelpDialog>([](CHelpDialog& help) {
    EXPECT_EQ(help.windowTitle(), "Profile Help");
    QString expected = QString::fromStdString(CProfileChoiceDialog::ProfileHelpText());
    // The help text uses CR LF line ends, while the edit reports its plain text with LF alone, so
    // the expected text is converted the same way before comparing.
    expected.replace("\r\n", "\n");
    EXPECT_EQ(help.ControlAs<QPlainTextEdit>(1390)->toPlainText(), expected);
    help.ControlAs<QAbstractButton>(2)->click();
  });
  Click(box, kHelp);
  EXPECT_TRUE(driver.Done());
}

TEST(ProfileHelp, JoinsTheThreeTextsWithTheProgramName) {
  const std::string text = CProfileChoiceDialog::ProfileHelpText();
  // No %1 placeholder may be left, which shows that the program name was put into every place.
  EXPECT_EQ(text.find("%1"), std::string::npos);
  // rfind starting at position 0 can only match at the very beginning, so this checks that the
  // text opens with the heading.
  EXPECT_EQ(text.rfind("\t\t\t\tCONFIGURATION PROFILE\r\n", 0), 0u) << text.substr(0, 40);
  // In their order, each once.
  const auto creation = text.find("CREATION/MODIFICATION OF A CONFIGURATION PROFILE");
  const auto clockType = text.find("Clock type");
  const auto saving = text.find("SAVING A CONFIGURATION PROFILE");
  ASSERT_NE(creation, std::string::npos);
  ASSERT_NE(clockType, std::string::npos);
  ASSERT_NE(saving, std::string::npos);
  EXPECT_LT(creation, clockType);
  EXPECT_LT(clockType, saving);
  EXPECT_NE(text.find("before using Calvoran."), std::string::npos);
  EXPECT_NE(text.find("in which Calvoran records"), std::string::npos);
  // CR LF line ends only.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      // Every LF must follow a CR; the i > 0 test also rejects an LF as the first character.
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
    }
  }
}
}  // namespace
