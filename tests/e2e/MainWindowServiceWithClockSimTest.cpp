// The Clock menu, Setup -> Network and Help -> Clock version against the clock simulator: a
// reboot that the program rides through, the version word decoded, Kalman parameters and clock
// characteristics behind their service codes and the network settings changed and read back.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <functional>
#include <set>
#include <string>

#include "support/TempDir.h"
#include "dialogs/ClockCharacteristicsDialog.h"
#include "dialogs/KalmanDialog.h"
#include "dialogs/NetworkDialog.h"
#include "dialogs/PasswordDialog.h"
#include "dialogs/RebootDialog.h"
#include "dialogs/VersionDialog.h"
#include "e2e/MainWindowSimTest.h"
#include "e2e/SimProcess.h"
#include "main/MainDialog.h"
#include "res/MenuResource.h"
#include "support/UiTestApp.h"

namespace {
using S = EDialogSlot;

using MainWindowServiceWithClockSimTest = CMainWindowSimTest;

// The clock is silent longer than the link supervision allows: the link is lost (the command
// dropped without a box), comes back when the clock speaks frames again, and the countdown, on
// a tenth of a second per step here, closes the dialog at its end.
TEST_F(MainWindowServiceWithClockSimTest, RebootRidesThroughTheSilence) {
  Start("secret", {"--boot-ms", "2500"});
  m_window->OnCommand(kCmdReboot);
  auto* dialog = qobject_cast<CRebootDialog*>(m_window->Dialog(S::kClockReboot));
  ASSERT_NE(dialog, nullptr);
  dialog->SetTickPeriodMs(100);
  QTest::keyClick(dialog, Qt::Key_Return);
  EXPECT_TRUE(PumpUntil(
      [&] { return m_clock->Control("state").find("mode booting") != std::string::npos; }));

  std::set<std::string, std::greater<>> shown;
  bool linkLost = false;
  ASSERT_TRUE(PumpUntil(
      [&] {
        if (m_window->Dialog(S::kClockReboot) == nullptr) return true;
        shown.insert(dialog->ControlText(1160));
        linkLost = linkLost || !m_window->IsLampGreen(ELamp::kLink);
        return false;
      },
      10s));
  EXPECT_TRUE(linkLost);
  EXPECT_TRUE(shown.count("Remaining Time : 29 sec."));
  EXPECT_TRUE(shown.count("Remaining Time : 0 sec."));
  EXPECT_GE(shown.size(), 20u);
  ASSERT_TRUE(PumpUntil([&] { return m_window->IsLampGreen(ELamp::kLink); }));
  EXPECT_NE(m_clock->Control("state").find("mode frames"), std::string::npos);
  EXPECT_EQ(m_window->Pending(), CMainDialog::CPending{});
  EXPECT_TRUE(m_prompts.shown.empty());
  EXPECT_NE(m_window->Dialog(S::kCommProblem), nullptr) << "the box stays until dismissed";
}

TEST_F(MainWindowServiceWithClockSimTest, VersionShowsTheClockWordDecoded) {
  Start(nullptr);
  m_window->OnCommand(kCmdClockVersion);
  auto* dialog = qobject_cast<CVersionDialog*>(m_window->Dialog(S::kVersion));
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !dialog->ControlText(1128).empty(); }));
  // The simulator's word 0x8139.
  const std::pair<int, const char*> shown[] = {
      {1128, "3"},  {1129, "12"}, {1116, "1"}, {1117, "10 Mhz"}, {1118, "Standard OCXO"},
      {1119, "48 V"}, {1120, "Present"}, {1121, "DAC"},
      {1122, "On hardware or software default"}, {1123, "GPS"}, {1124, "STANAG 4430"},
      {1127, "Present"}};
  for (const auto& [id, text] : shown) EXPECT_EQ(dialog->ControlText(id), text) << id;
  QTest::keyClick(dialog, Qt::Key_Return);
  ASSERT_TRUE(PumpUntil([&] { return m_window->Dialog(S::kVersion) == nullptr; }));
}

TEST_F(MainWindowServiceWithClockSimTest, KalmanParametersAreChangedAndReadBack) {
  Start("corvik");
  auto* dialog = OpenAndWaitForAnswer<CKalmanDialog>(kCmdKalman, S::kKalman);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->ControlText(1220), "600");
  EXPECT_EQ(dialog->ControlText(1223), "0.1");
  EXPECT_TRUE(dialog->IsChecked(1190)) << "OCXO";
  dialog->SetControlText(1220, "700");
  dialog->SetControlText(1223, "0.25");
  dialog->SetControlText(1199, "3.3e-23");
  PressOkAndWaitForTheEnd(dialog, S::kKalman);

  dialog = OpenAndWaitForAnswer<CKalmanDialog>(kCmdKalman, S::kKalman);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->ControlText(1220), "700");
  EXPECT_EQ(dialog->ControlText(1223), "0.25");
  EXPECT_EQ(dialog->ControlText(1199), "3.3e-23");
  EXPECT_EQ(dialog->ControlText(1229), "1e-18") << "the others as they were";
  EXPECT_EQ(dialog->ControlText(1262), "1000");
  EXPECT_TRUE(dialog->IsChecked(1194)) << "without phase jump";
}

// Network configuration needs no access on the VYF clock type; an address and DHCP changed are
// read back.
TEST_F(MainWindowServiceWithClockSimTest, NetworkIsChangedAndReadBack) {
  Start(nullptr, {}, 5);
  auto* dialog = OpenAndWaitForAnswer<CNetworkDialog>(kCmdNetwork, S::kNetwork);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->ControlText(1278), "50");
  EXPECT_EQ(dialog->ControlText(1299), "1") << "the first route's gateway";
  dialog->SetControlText(1278, "77");
  dialog->ControlAs<QAbstractButton>(1253)->click();  // DHCP
  EXPECT_FALSE(dialog->IsControlEnabled(1278));
  PressOkAndWaitForTheEnd(dialog, S::kNetwork);

  dialog = OpenAndWaitForAnswer<CNetworkDialog>(kCmdNetwork, S::kNetwork);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->ControlText(1278), "77");
  EXPECT_TRUE(dialog->IsChecked(1253));
  EXPECT_FALSE(dialog->IsControlEnabled(1261)) << "route discovery follows DHCP";
  EXPECT_EQ(dialog->ControlText(1299), "1");
}

// Untouched, only the times change: the clock's 30 and 60 minutes are whole already.
TEST_F(MainWindowServiceWithClockSimTest, ClockCharacteristicsUntouchedComeBackTheSame) {
  Start("pelmut");
  auto* dialog = OpenAndWaitForAnswer<CClockCharacteristicsDialog>(kCmdClockCharacteristics,
                                                                   S::kClockCharacteristics);
  ASSERT_NE(dialog, nullptr);
  const int ids[] = {1164, 1165, 1166, 1171, 1172, 1178, 1179, 1181, 1381, 1382, 1384, 1391};
  std::vector<std::string> before;
  for (int id : ids) before.push_back(dialog->ControlText(id));
  EXPECT_EQ(before[0], "30");
  EXPECT_EQ(before[1], "1e-07");
  PressOkAndWaitForTheEnd(dialog, S::kClockCharacteristics);

  dialog = OpenAndWaitForAnswer<CClockCharacteristicsDialog>(kCmdClockCharacteristics,
                                                             S::kClockCharacteristics);
  ASSERT_NE(dialog, nullptr);
  std::vector<std::string> after;
  for (int id : ids) after.push_back(dialog->ControlText(id));
  EXPECT_EQ(after, before);
}
}  // namespace
