// A setting's whole road against the clock simulator: Setup -> TOD emission period read from the
// clock, changed behind the password, acknowledged and read back; refused and unacknowledged
// commands; and the same dialog read-only without access.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <functional>
#include <string>

#include "alarmlog/TempDir.h"
#include "dialogs/PasswordDialog.h"
#include "dialogs/TodPeriodDialog.h"
#include "e2e/SimProcess.h"
#include "main/MainDialog.h"
#include "res/MenuResource.h"
#include "res/UiTestApp.h"

namespace {
using Clock = std::chrono::steady_clock;
using S = EDialogSlot;
constexpr int kIdPeriod = 1000;

class MainWindowSettingsWithClockSimTest : public CUiTest {
 protected:
  static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
      if (Clock::now() >= deadline) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }

  // The main window on a fast simulator, link up; with `password` typed into Password -> Enter.
  void Start(const char* password) {
    m_clock = std::make_unique<CSimProcess>(
        std::vector<std::string>{"--no-pacing", "--period-ms", "100"});
    ASSERT_FALSE(m_clock->Path().empty());
    CProfile profile;
    profile.m_comPort = m_clock->Path();
    profile.m_logFile = m_dir.File("alarms.his");
    profile.m_profileName = "Sim";
    profile.m_clockName = "Sim clock";
    profile.m_password = "secret";
    m_window = std::make_unique<CMainDialog>(profile, CMainDialog::COptions{20, false});
    m_window->show();
    ASSERT_TRUE(PumpUntil([&] { return m_window->IsLampGreen(ELamp::kLink); }));
    if (!password) return;
    m_window->OnCommand(kCmdPasswordEnter);
    auto* dialog = qobject_cast<CPasswordDialog*>(m_window->Dialog(S::kEnterPassword));
    ASSERT_NE(dialog, nullptr);
    dialog->SetControlText(1007, password);
    QTest::keyClick(dialog, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return m_window->Dialog(S::kEnterPassword) == nullptr; }));
    ASSERT_TRUE(m_window->AccessGranted());
  }

  // Opens the dialog and waits for the clock's answer (OK enabled, or `filled` for read-only).
  CTodPeriodDialog* OpenPeriod() {
    m_window->OnCommand(kCmdTodEmissionPeriod);
    return qobject_cast<CTodPeriodDialog*>(m_window->Dialog(S::kTodPeriod));
  }
  bool Closed() const { return m_window->Dialog(S::kTodPeriod) == nullptr; }

  void TearDown() override {
    if (m_window) m_window->close();
    m_window.reset();
  }

  CScratchConfig m_config;
  CTempDir m_dir;
  std::unique_ptr<CSimProcess> m_clock;
  std::unique_ptr<CMainDialog> m_window;
};

TEST_F(MainWindowSettingsWithClockSimTest, PeriodIsReadChangedAndReadBack) {
  Start("secret");
  CTodPeriodDialog* dialog = OpenPeriod();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return dialog->IsControlEnabled(1); }));
  EXPECT_EQ(dialog->ControlText(kIdPeriod), "1");  // the simulator's own period

  dialog->SetControlText(kIdPeriod, "3600");
  QTest::keyClick(dialog, Qt::Key_Return);
  // Sent: inactive until the clock has acknowledged.
  ASSERT_TRUE(PumpUntil([&] { return Closed() || !dialog->IsControlEnabled(1); }));
  if (!Closed()) {
    EXPECT_FALSE(dialog->IsControlEnabled(2));
  }
  ASSERT_TRUE(PumpUntil([&] { return Closed(); }));
  EXPECT_TRUE(m_prompts.shown.empty());
  EXPECT_FALSE(m_window->IsLocked());

  // The clock now holds it: opening the dialog again shows it.
  dialog = OpenPeriod();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return dialog->IsControlEnabled(1); }));
  EXPECT_EQ(dialog->ControlText(kIdPeriod), "3600");
}

TEST_F(MainWindowSettingsWithClockSimTest, WithoutAccessTheDialogStaysReadOnly) {
  Start(nullptr);
  CTodPeriodDialog* dialog = OpenPeriod();
  ASSERT_NE(dialog, nullptr);
  // Several time reports: the answer has long arrived.
  const auto until = Clock::now() + 600ms;
  PumpUntil([&] { return Clock::now() >= until; }, 1s);
  EXPECT_FALSE(dialog->IsControlEnabled(1));
  EXPECT_FALSE(dialog->IsControlEnabled(kIdPeriod));
  QTest::keyClick(dialog, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_window->Pending(), CMainDialog::CPending{});
  QTest::keyClick(dialog, Qt::Key_Escape);
  ASSERT_TRUE(PumpUntil([&] { return Closed(); }));
}

TEST_F(MainWindowSettingsWithClockSimTest, RefusedAndUnacknowledgedCommandsEndWithTheirBox) {
  Start("secret");
  struct CRow {
    const char* fault;
    const char* box;
  };
  const CRow rows[] = {
      {"refuse 0x02 2", "Command Error\nData error"},
      {"noack 0x02", "Acknowledgement not received"},
  };
  for (const CRow& row : rows) {
    ASSERT_EQ(m_clock->Control(row.fault).rfind("ok", 0), 0u) << row.fault;
    m_prompts.shown.clear();
    CTodPeriodDialog* dialog = OpenPeriod();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return dialog->IsControlEnabled(1); }));
    dialog->SetControlText(kIdPeriod, "60");
    QTest::keyClick(dialog, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return Closed(); })) << row.fault;
    ASSERT_EQ(m_prompts.shown.size(), 1u) << row.fault;
    EXPECT_EQ(m_prompts.shown[0].text, row.box);
    EXPECT_FALSE(m_window->IsLocked());
  }
}
}  // namespace
