/*
 * Drives the Manage Profiles dialog against a test registry and scripted yes/no prompts, and
 * checks that the list, the selected name and the registry stay in step. Each test puts profiles
 * into CTestRegistry, shows the dialog modelessly and clicks buttons by control id.
 * CScriptedPrompts gives its answers in order and records every question shown. Where a button
 * opens Edit Profile, a CModalDriver step fills in and closes that dialog, and Done() confirms the
 * step ran.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>

#include "AppTestSupport.h"
#include "app/EditProfileDialog.h"
#include "app/ManageProfileDialog.h"

namespace {
// Control ids of the profile list and of the New, Change and Delete buttons, as used by every test
// below.
constexpr int kList = 1246, kNew = 1243, kChange = 1244, kDelete = 1245;

class ManageProfileDialogTest : public ::testing::Test {
 protected:
  // Clicks the real button, so the dialog's own click handling runs just as it would for a user's
  // click.
  static void Click(CTemplateDialog& dlg, int id) { dlg.ControlAs<QAbstractButton>(id)->click(); }
  CTestRegistry m_registry;
  CScriptedPrompts m_prompts;
};

TEST_F(ManageProfileDialogTest, DeleteAskedNoKeepsAndYesRemoves) {
  m_registry.PutProfile("alpha");
  m_registry.PutProfile("beta");
  CManageProfileDialog manage("beta");
  manage.ShowModeless();
  EXPECT_EQ(manage.ControlText(kList), "beta");

  // The first Delete is answered No and the second Yes, in that order, and the registry and the
  // list are checked after each.
  m_prompts.answers = {IDNO, IDYES};
  Click(manage, kDelete);
  EXPECT_TRUE(m_registry.HasProfile("beta"));
  EXPECT_EQ(manage.GetCount(kList), 2);

  Click(manage, kDelete);
  EXPECT_FALSE(m_registry.HasProfile("beta"));
  EXPECT_EQ(manage.GetCount(kList), 1);
  // With beta gone, the selection moves to the only remaining profile.
  EXPECT_EQ(manage.m_selectedName, "alpha");
  EXPECT_EQ(m_prompts.shown.size(), 2u);
}

TEST_F(ManageProfileDialogTest, AfterTheLastIsDeletedChangeAndDeleteDoNothing) {
  m_registry.PutProfile("only");
  CManageProfileDialog manage("only");
  manage.ShowModeless();
  Click(manage, kDelete);
  EXPECT_EQ(manage.GetCount(kList), 0);
  EXPECT_EQ(manage.m_selectedName, "");
  EXPECT_FALSE(manage.m_hasProfiles);

  CModalDriver driver(2000);  // would fail if Change opened Edit Profile
  Click(manage, kChange);
  Click(manage, kDelete);
  EXPECT_EQ(m_prompts.shown.size(), 1u) << "no second question";
  EXPECT_TRUE(manage.isVisible());
}

TEST_F(ManageProfileDialogTest, SelectingInTheListFollowsAndChangeEditsThatProfile) {
  m_registry.PutProfile("alpha", "/var/a.his");
  m_registry.PutProfile("beta", "/var/b.his");
  CManageProfileDialog manage("");
  manage.ShowModeless();
  EXPECT_EQ(manage.ControlText(kList), "") << "nothing selected for an unknown name";
  // Setting the row in code is enough, because m_selectedName follows the list's current row; row
  // 1 is beta, since the rows are alpha and beta.
  manage.ControlAs<QListWidget>(kList)->setCurrentRow(1);
  EXPECT_EQ(manage.m_selectedName, "beta");

  CModalDriver driver;
  driver.Then<CEditProfileDialog>([&](CEditProfileDialog& edit) {
    // Manage stays hidden while Edit Profile runs and is shown again after it closes.
    EXPECT_FALSE(manage.isVisible());
    EXPECT_EQ(edit.ControlText(1251), "beta");
    EXPECT_EQ(edit.ControlText(1248), "/var/b.his");
    // The name is changed to beta2 and accepted with button 1. The list then holds both beta and
    // beta2, so the edit adds a profile under the new name.
    edit.SetControlText(1251, "beta2");
    Click(edit, 1);
  });
  Click(manage, kChange);
  EXPECT_TRUE(driver.Done());
  EXPECT_TRUE(manage.isVisible());
  std::vector<std::string> names;
  for (int i = 0; i < manage.GetCount(kList); ++i) names.push_back(manage.GetItemText(kList, i));
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "beta", "beta2"}));
  EXPECT_EQ(manage.m_selectedName, "beta2");
}

TEST_F(ManageProfileDialogTest, NewCancelledChangesNothing) {
  m_registry.PutProfile("alpha");
  CManageProfileDialog manage("alpha");
  manage.ShowModeless();
  CModalDriver driver;
  driver.Then<CEditProfileDialog>([](CEditProfileDialog& edit) {
    edit.SetControlText(1251, "ghost");
    // Button 2 cancels, so the typed name ghost must never reach the registry.
    Click(edit, 2);
  });
  Click(manage, kNew);
  EXPECT_TRUE(driver.Done());
  EXPECT_FALSE(m_registry.HasProfile("ghost"));
  EXPECT_EQ(manage.m_selectedName, "alpha");
}
}  // namespace
