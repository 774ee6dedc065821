// Setup -> TOD link output, TOD emission period, Disciplining and Alarm limits, through the main
// window on a pseudo-terminal: the clock's answer fills them, the user edits, OK puts the command
// on the line (or refuses the field), and the command's end closes them.

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <cstring>

#include <functional>

#include "link/FrameCodec.h"
#include "main/ClockLineFixture.h"
#include "res/MenuResource.h"
#include "support/DialogInput.h"

namespace {
using S = EDialogSlot;
using Bytes = std::vector<std::uint8_t>;

struct CSetupCase {
  const char* legend;
  unsigned command;
  S slot;
  std::uint8_t report;
  LParam value;         // value reports
  Bytes record;         // record reports
  std::function<void(CTemplateDialog&)> edit;
  std::uint8_t sentCode;  // 0: nothing may be sent
  Bytes sentPayload;
  std::vector<std::string> boxes;
};

// Alarm limits answer: phase 500 µs, frequency 20e-9, squelch byte, extra byte 7 (host order).
Bytes Limits(std::uint8_t squelch) {
  Bytes r(10, 0);
  const std::int32_t phase = 500, frequency = 20;
  std::memcpy(r.data(), &phase, 4);
  std::memcpy(r.data() + 4, &frequency, 4);
  r[8] = squelch;
  r[9] = 7;
  return r;
}

const CSetupCase kCases[] = {
    {"TOD output: a click on Diagnostic sends 1", kCmdTodLinkOutput, S::kTodOutput, 65, 0, {},
     [](CTemplateDialog& d) { Click(d, 1085); }, 0x01, {1}, {}},
    {"TOD output: a value no radio stands for goes back unchanged", kCmdTodLinkOutput,
     S::kTodOutput, 65, 2, {}, nullptr, 0x01, {2}, {}},
    {"emission period sent big-endian", kCmdTodEmissionPeriod, S::kTodPeriod, 66, 5, {},
     [](CTemplateDialog& d) { Type(d, 1000, "3600"); }, 0x02, {0, 0, 0x0E, 0x10}, {}},
    {"emission period 100001 refused, nothing sent", kCmdTodEmissionPeriod, S::kTodPeriod, 66, 5,
     {}, [](CTemplateDialog& d) { Type(d, 1000, "100001"); }, 0, {},
     {"Please enter an integer between 0 and 100000."}},
    {"empty emission period refused", kCmdTodEmissionPeriod, S::kTodPeriod, 66, 5, {},
     [](CTemplateDialog& d) { Type(d, 1000, ""); }, 0, {}, {"Please enter an integer."}},
    {"disciplining: Forced keeping sends 0", kCmdDisciplining, S::kDisciplining, 79, 1, {},
     [](CTemplateDialog& d) { Click(d, 1083); }, 0x0F, {0}, {}},
    {"alarm limits: squelch checked by the clock's 0 goes back as 0, extra byte carried",
     kCmdAlarmLimits, S::kAlarmLimits, 78, 0, Limits(0), nullptr, 0x0E,
     {0, 0, 0x01, 0xF4, 0, 0, 0, 20, 0, 7}, {}},
    {"alarm limits: squelch unchecked sends 1", kCmdAlarmLimits, S::kAlarmLimits, 78, 0,
     Limits(0), [](CTemplateDialog& d) { Click(d, 1077); }, 0x0E,
     {0, 0, 0x01, 0xF4, 0, 0, 0, 20, 1, 7}, {}},
    {"alarm limits: a clock byte of 1 shows the box clear", kCmdAlarmLimits, S::kAlarmLimits, 78,
     0, Limits(1), nullptr, 0x0E, {0, 0, 0x01, 0xF4, 0, 0, 0, 20, 1, 7}, {}},
    {"frequency limit 1001 refused", kCmdAlarmLimits, S::kAlarmLimits, 78, 0, Limits(0),
     [](CTemplateDialog& d) { Type(d, 1158, "1001"); }, 0, {},
     {"Please enter an integer between 0 and 1000."}},
};

class SetupDialogsTest : public CClockLineFixture,
                         public ::testing::WithParamInterface<CSetupCase> {
 protected:
  void Fill(const CSetupCase& c) { Answer(c.report, c.value, c.record); }
};

TEST_P(SetupDialogsTest, ValuesInBytesOut) {
  const CSetupCase& c = GetParam();
  OpenOnClock();
  m_window->GrantAccess();
  m_window->OnCommand(c.command);
  auto* dialog = qobject_cast<CTemplateDialog*>(m_window->Dialog(c.slot));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Drain(), EncodeFrame(c.report, Bytes(c.report == 78 ? 10 : c.report == 66 ? 4 : 1, 0)))
      << "the read request of its report";
  EXPECT_FALSE(dialog->IsControlEnabled(1)) << "OK waits for the answer";

  Fill(c);
  EXPECT_TRUE(dialog->IsControlEnabled(1));
  if (c.edit) c.edit(*dialog);
  PressOk(*dialog, c.boxes, c.sentCode, c.sentPayload);
  if (c.sentCode == 0) return;
  QTest::keyClick(dialog, Qt::Key_Escape);  // nothing to cancel while the command is pending
  Pump();
  EXPECT_TRUE(IsOpen(c.slot));

  PostAck(c.sentCode);
  Tick();
  EXPECT_FALSE(IsOpen(c.slot));
  EXPECT_FALSE(m_window->IsLocked());
  EXPECT_EQ(BoxTexts(), c.boxes);
}

INSTANTIATE_TEST_SUITE_P(Rows, SetupDialogsTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

// Without access: TOD link output is filled but read-only; the other three stay empty.
TEST_F(SetupDialogsTest, WithoutAccessNothingIsEditable) {
  OpenOnClock();
  struct CRow {
    unsigned command;
    S slot;
    std::uint8_t report;
    LParam value;
    Bytes record;
    int field;
    const char* shown;
  };
  const CRow rows[] = {
      {kCmdTodLinkOutput, S::kTodOutput, 65, 0, {}, 1080, "checked"},
      {kCmdTodEmissionPeriod, S::kTodPeriod, 66, 77, {}, 1000, "0"},
      {kCmdDisciplining, S::kDisciplining, 79, 0, {}, 1083, "unchecked"},
      {kCmdAlarmLimits, S::kAlarmLimits, 78, 0, Limits(0), 1010, "0"},
  };
  for (const CRow& row : rows) {
    m_window->OnCommand(row.command);
    auto* dialog = qobject_cast<CTemplateDialog*>(m_window->Dialog(row.slot));
    ASSERT_NE(dialog, nullptr);
    Drain();  // its read request
    Answer(row.report, row.value, row.record);
    EXPECT_FALSE(dialog->IsControlEnabled(1)) << row.report;
    EXPECT_FALSE(dialog->IsControlEnabled(row.field)) << row.report;
    const std::string shown = qobject_cast<QAbstractButton*>(dialog->Control(row.field))
                                  ? (dialog->IsChecked(row.field) ? "checked" : "unchecked")
                                  : dialog->ControlText(row.field);
    EXPECT_EQ(shown, row.shown) << row.report;
    QTest::keyClick(dialog, Qt::Key_Return);  // OK cannot be pressed
    Pump();
    EXPECT_TRUE(Drain().empty()) << "no command";
    QTest::keyClick(dialog, Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(IsOpen(row.slot)) << row.report;
  }
}

// The internal date follows the disciplining: locked by the clock's answer 1, and set by the end
// of a disciplining command from the value sent.
TEST_F(SetupDialogsTest, DiscipliningLocksTheInternalDate) {
  OpenOnClock();
  m_window->GrantAccess();
  Post(AppMsg::UPDATE_MEMBERS, 79, 1);
  EXPECT_FALSE(m_window->IsMenuEnabled(kCmdInternalDateHour));
  Post(AppMsg::UPDATE_MEMBERS, 79, 0);
  EXPECT_FALSE(m_window->IsMenuEnabled(kCmdInternalDateHour)) << "only a command releases it";

  m_window->OnCommand(kCmdDisciplining);
  auto* dialog = qobject_cast<CTemplateDialog*>(m_window->Dialog(S::kDisciplining));
  ASSERT_NE(dialog, nullptr);
  Post(AppMsg::UPDATE_MEMBERS, 79, 1);
  Click(*dialog, 1083);
  QTest::keyClick(dialog, Qt::Key_Return);
  Pump();
  PostError(15, 4);  // refused: the dialog's value still decides
  Tick();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Command Error\nRemote control locked"});
  EXPECT_FALSE(IsOpen(S::kDisciplining));
  EXPECT_TRUE(m_window->IsMenuEnabled(kCmdInternalDateHour));
  EXPECT_FALSE(m_window->InternalTimeLocked());
}

// Link loss closes TOD emission period only; the others keep what the user typed.
TEST_F(SetupDialogsTest, LinkLossClosesTheEmissionPeriodOnly) {
  OpenOnClock();
  for (unsigned command : {kCmdTodLinkOutput, kCmdTodEmissionPeriod, kCmdDisciplining,
                           kCmdAlarmLimits}) {
    m_window->OnCommand(command);
    Pump();
  }
  for (S slot : {S::kTodOutput, S::kTodPeriod, S::kDisciplining, S::kAlarmLimits})
    ASSERT_TRUE(IsOpen(slot));
  Post(AppMsg::LINK_ERROR);
  EXPECT_FALSE(IsOpen(S::kTodPeriod));
  for (S slot : {S::kTodOutput, S::kDisciplining, S::kAlarmLimits}) EXPECT_TRUE(IsOpen(slot));
}
}  // namespace
