// The GPS and time settings against the clock simulator: the antenna position written and read
// back, the time reference switched to local time, the display format switched to MJD, and a leap
// second programmed, each seen in what the clock then says.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <functional>
#include <regex>
#include <string>

#include "support/TempDir.h"
#include "dialogs/AntennaPositionDialog.h"
#include "dialogs/DateFormatDialog.h"
#include "dialogs/LeapSecondDialog.h"
#include "dialogs/PasswordDialog.h"
#include "dialogs/TimeReferenceDialog.h"
#include "e2e/MainWindowSimTest.h"
#include "e2e/SimProcess.h"
#include "main/MainDialog.h"
#include "res/MenuResource.h"
#include "support/DialogInput.h"
#include "support/UiTestApp.h"

namespace {
using S = EDialogSlot;

class MainWindowGpsTimeWithClockSimTest : public CMainWindowSimTest {
 protected:
  // The window on a fast simulator whose clock starts on 13 December 2026 at 10:00 UTC, link up,
  // password given.
  void SetUp() override {
    StartWindow({"--start-time", "2026-12-13 10:00:00"});
    EnterPassword("secret");
  }

  // The seconds of the day the time box shows, or -1 when it shows no hour.
  int ShownSeconds() const {
    std::smatch m;
    const std::string text = m_window->TimeText();
    static const std::regex kHour(R"((\d+):(\d\d):(\d\d))");
    if (!std::regex_search(text, m, kHour)) return -1;
    return std::stoi(m[1]) * 3600 + std::stoi(m[2]) * 60 + std::stoi(m[3]);
  }
};

TEST_F(MainWindowGpsTimeWithClockSimTest, AntennaPositionIsWrittenAndReadBack) {
  auto* dialog = OpenAndWaitForAnswer<CAntennaPositionDialog>(kCmdGpsPosition, S::kAntennaPosition);
  ASSERT_NE(dialog, nullptr);
  // The simulator's own position: 48°44'24''123 N, 2°14'9''0 E, 162.5 m.
  EXPECT_EQ(dialog->ControlText(1031), "48");
  EXPECT_EQ(dialog->ControlText(1043), "123");
  EXPECT_EQ(dialog->ControlText(1038), "162.5");
  EXPECT_TRUE(dialog->IsChecked(1033));
  EXPECT_TRUE(dialog->IsChecked(1035));

  for (auto [id, text] : {std::pair{1031, "33"}, {1041, "52"}, {1042, "7"}, {1043, "250"},
                          {1032, "151"}, {1044, "12"}, {1045, "40"}, {1046, "9"},
                          {1038, "-3.07"}}) {
    dialog->SetControlText(id, text);
  }
  Click(*dialog, 1034);  // South
  Click(*dialog, 1035);  // East
  PressOkAndWaitForTheEnd(dialog, S::kAntennaPosition);

  dialog = OpenAndWaitForAnswer<CAntennaPositionDialog>(kCmdGpsPosition, S::kAntennaPosition);
  ASSERT_NE(dialog, nullptr);
  for (auto [id, text] : {std::pair{1031, "33"}, {1041, "52"}, {1042, "7"}, {1043, "250"},
                          {1032, "151"}, {1044, "12"}, {1045, "40"}, {1046, "9"},
                          {1038, "-3.07"}}) {
    EXPECT_EQ(dialog->ControlText(id), text) << id;
  }
  EXPECT_TRUE(dialog->IsChecked(1034));
  EXPECT_TRUE(dialog->IsChecked(1035));
  EXPECT_EQ(dialog->m_gpsMode, 3) << "the mode goes back as the clock had it";
}

TEST_F(MainWindowGpsTimeWithClockSimTest, LocalTimeTwoAndAHalfHoursBehind) {
  ASSERT_TRUE(PumpUntil([&] { return m_window->TimeText().ends_with("G"); }));
  const int gpsTime = ShownSeconds();
  ASSERT_GE(gpsTime, 0);

  auto* dialog = OpenAndWaitForAnswer<CTimeReferenceDialog>(kCmdTimeReference, S::kTimeReference);
  ASSERT_NE(dialog, nullptr);
  // A status report may enable it before the configuration answer has filled it.
  ASSERT_TRUE(PumpUntil([&] { return dialog->IsChecked(1081); })) << "GPS time";
  // The GPS receiver is locked: the status word lets the reference change.
  ASSERT_TRUE(PumpUntil([&] { return dialog->IsControlEnabled(1091); }));
  Click(*dialog, 1083);  // Local
  Click(*dialog, 1097);  // "-"
  dialog->SetControlText(1091, "2");
  dialog->SetControlText(1099, "30");
  PressOkAndWaitForTheEnd(dialog, S::kTimeReference);

  ASSERT_TRUE(PumpUntil([&] { return m_window->TimeText().ends_with("L"); }))
      << m_window->TimeText();
  EXPECT_NE(m_clock->Control("state").find("reference L"), std::string::npos);
  // 2 h 30 min behind UTC, which is 18 s behind GPS time; a few clock seconds passed meanwhile.
  const int moved = ShownSeconds() - gpsTime;
  EXPECT_GE(moved, -(2 * 3600 + 30 * 60 + 18)) << m_window->TimeText();
  EXPECT_LE(moved, -(2 * 3600 + 30 * 60 + 18) + 600) << m_window->TimeText();

  // Opened again, the dialog shows what the clock now keeps.
  dialog = OpenAndWaitForAnswer<CTimeReferenceDialog>(kCmdTimeReference, S::kTimeReference);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return dialog->IsChecked(1083); }));
  EXPECT_TRUE(dialog->IsChecked(1097));
  EXPECT_EQ(dialog->ControlText(1091), "2");
  EXPECT_EQ(dialog->ControlText(1099), "30");
}

TEST_F(MainWindowGpsTimeWithClockSimTest, FormatMjdChangesTheTimeBox) {
  // The box centres its text with leading blanks.
  static const std::regex kDayMonthYear(R"(^ *13/12/2026  \d+:\d\d:\d\d  G$)");
  ASSERT_TRUE(PumpUntil([&] { return std::regex_match(m_window->TimeText(), kDayMonthYear); }))
      << m_window->TimeText();
  auto* dialog = OpenAndWaitForAnswer<CDateFormatDialog>(kCmdFormat, S::kDateFormat);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return dialog->IsChecked(1015); })) << "D/M/Y, the clock's own";
  Click(*dialog, 1018);  // MJD
  PressOkAndWaitForTheEnd(dialog, S::kDateFormat);

  // 13 December 2026 is Modified Julian Day 61387.
  static const std::regex kMjd(R"(^ *61387\.\d+  G$)");
  ASSERT_TRUE(PumpUntil([&] { return std::regex_match(m_window->TimeText(), kMjd); }))
      << m_window->TimeText();
  EXPECT_NE(m_clock->Control("state").find("format 3"), std::string::npos);
}

TEST_F(MainWindowGpsTimeWithClockSimTest, LeapSecondProgrammedForNextJune) {
  auto* dialog = OpenAndWaitForAnswer<CLeapSecondDialog>(kCmdLeapSecond, S::kLeapSecond);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsChecked(1024)) << "nothing programmed: the clock says cancelled";
  EXPECT_EQ(dialog->m_todayMonth, 12);
  EXPECT_EQ(dialog->m_todayYear, 2026);
  Click(*dialog, 1023);  // Programmation
  Click(*dialog, 1159);  // Next 30 jun
  Click(*dialog, 1022);  // Negative
  PressOkAndWaitForTheEnd(dialog, S::kLeapSecond);

  dialog = OpenAndWaitForAnswer<CLeapSecondDialog>(kCmdLeapSecond, S::kLeapSecond);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return dialog->IsChecked(1159); }));
  EXPECT_TRUE(dialog->IsChecked(1023));
  EXPECT_TRUE(dialog->IsChecked(1022));
  EXPECT_EQ(dialog->m_leapDay, 30);
  EXPECT_EQ(dialog->m_leapMonth, 6);
  EXPECT_EQ(dialog->m_leapYear, 2027);
}
}  // namespace
