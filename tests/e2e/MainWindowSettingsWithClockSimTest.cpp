// A setting's whole road against the clock simulator: Setup -> TOD emission period read from the
// clock, changed behind the password, acknowledged and read back; refused and unacknowledged
// commands; and the same dialog read-only without access.

#include "dialogs/TodPeriodDialog.h"
#include "e2e/MainWindowSimTest.h"

namespace {
using S = EDialogSlot;
constexpr int kIdPeriod = 1000;

class MainWindowSettingsWithClockSimTest : public CMainWindowSimTest {
 protected:
  // Opens the dialog; the clock's answer comes later.
  CTodPeriodDialog* OpenPeriod() {
    m_window->OnCommand(kCmdTodEmissionPeriod);
    return qobject_cast<CTodPeriodDialog*>(m_window->Dialog(S::kTodPeriod));
  }
  bool Closed() const { return !IsOpen(S::kTodPeriod); }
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
