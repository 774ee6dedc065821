// The main window against the clock simulator: scripted alarms reach the alarm page and the log
// file, silence brings the Communication problem box, and the link coming back turns the lamps
// green. The engine ticks every 20 ms here, so the 50 silent ticks of a link loss take a second.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTreeWidget>

#include <chrono>
#include <functional>
#include <string>

#include "support/TempDir.h"
#include "support/PumpUntil.h"
#include "e2e/SimProcess.h"
#include "main/AlarmStatusPage.h"
#include "main/MainDialog.h"
#include "res/MenuResource.h"
#include "support/UiTestApp.h"

namespace {
using Clock = std::chrono::steady_clock;

class MainWindowWithClockSimTest : public CUiTest {
 protected:
  std::size_t Records(const std::string& type, const std::string& ad) const {
    std::size_t n = 0;
    for (const CAlarmRecord& r : m_window->AlarmLog().Records())
      n += r[kFieldAlarmType] == type && r[kFieldAlarmDisappear] == ad;
    return n;
  }

  CScratchConfig m_config;
  CTempDir m_dir;
  std::unique_ptr<CMainDialog> m_window;
};

TEST_F(MainWindowWithClockSimTest, AlarmsLinkLossAndRecovery) {
  CSimProcess clock({"--no-pacing", "--period-ms", "100", "--fault", "status 0x80"});
  ASSERT_FALSE(clock.Path().empty());
  CProfile profile;
  profile.m_comPort = clock.Path();
  profile.m_logFile = m_dir.File("alarms.his");
  profile.m_profileName = "Sim";
  profile.m_clockName = "Sim clock";
  m_window = std::make_unique<CMainDialog>(profile, CMainDialog::COptions{20, false});
  m_window->show();
  m_window->OnCommand(kCmdAlarmPage);

  // The program tells the clock to speak frames; the first one brings the link up.
  ASSERT_TRUE(PumpUntil([&] { return m_window->IsLampGreen(ELamp::kLink); }, 5s));
  EXPECT_TRUE(m_prompts.shown.empty());
  EXPECT_TRUE(PumpUntil([&] { return !m_window->TimeText().empty(); }, 2s));

  // GPS card fault, then synchronisation instead, then all clear.
  ASSERT_EQ(clock.Control("status 0x84,0x90,0x80").rfind("ok", 0), 0u);
  ASSERT_TRUE(PumpUntil([&] { return Records("Synchronisation", "D") == 1; }, 5s));
  EXPECT_EQ(Records("Gps card", "A"), 1u);
  EXPECT_EQ(Records("Gps card", "D"), 1u);
  EXPECT_EQ(Records("Synchronisation", "A"), 1u);
  auto* page = static_cast<CAlarmStatusPage*>(m_window->PageWindow(EPage::kAlarms));
  EXPECT_EQ(page->List()->topLevelItemCount(), static_cast<int>(m_window->AlarmLog().Count()));

  // Silence: one box, a red lamp, one link record.
  ASSERT_EQ(clock.Control("silent 2").rfind("ok", 0), 0u);
  ASSERT_TRUE(PumpUntil([&] { return m_window->Dialog(EDialogSlot::kCommProblem) != nullptr; }, 5s));
  EXPECT_FALSE(m_window->IsLampGreen(ELamp::kLink));
  EXPECT_EQ(m_window->TimeText(), "      CLOCK NOT RESPONDING");
  EXPECT_EQ(Records("Serial Link Lost", "A"), 1u);

  // The clock speaks again.
  ASSERT_TRUE(PumpUntil([&] { return m_window->IsLampGreen(ELamp::kLink); }, 5s));
  ASSERT_TRUE(PumpUntil([&] { return m_window->IsLampGreen(ELamp::kAlarm) &&
                                     m_window->IsLampGreen(ELamp::kGps); }, 2s));
  EXPECT_EQ(Records("Serial Link Lost", "A"), 1u);
  EXPECT_EQ(Records("Serial Link Lost", "D"), 2u);  // the first frame, and the return

  m_window->close();
  const std::string log = ReadBytes(profile.m_logFile);
  // The simulator's time reference is GPS: "G" in the Ref field.
  for (const char* line : {"\tA\tG\tGps card\tURG\t \tSim clock\t\r\n",
                           "\tD\tG\tGps card\tURG\t \tSim clock\t\r\n",
                           "\tA\tG\tSynchronisation\tURG\t \tSim clock\t\r\n",
                           "\tD\tG\tSynchronisation\tURG\t \tSim clock\t\r\n",
                           "\tA\tG\tSerial Link Lost\tURG\t \tSim clock\t\r\n",
                           "End Calvoran\t\t \tSim clock\t\r\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\nin:\n" << log;
  }
  m_window.reset();
}
}  // namespace
