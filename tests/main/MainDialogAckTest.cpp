// The acknowledgement tick: how a pending command ends (success, refusal, time-out), which box it
// shows and which dialogs it closes; and the command messages that start one.

#include <optional>

#include "main/MainDialogTestFixture.h"

namespace {
using S = EDialogSlot;
using CPending = CMainDialog::CPending;

struct CAckCase {
  const char* legend;
  // The pending command handed to SetPending: first code, second code, acknowledgements needed and
  // ticks allowed.
  CPending pending;
  std::vector<S> open;  // dialogs open when the command is sent
  // Codes acknowledged before the first tick. An ack for another code does not count: pending 4
  // with ack 8 times out.
  std::vector<std::uint8_t> acks;
  // An error report for this command code and error number, posted after the acks.
  std::optional<std::pair<std::uint8_t, std::uint8_t>> refusal;  // command, error code
  // The tick at which the command ends; every earlier tick must leave the dialogs open and show no
  // box.
  int ticks;  // the tick that ends the command
  std::vector<std::string> boxes;
  std::vector<S> closed;
  std::vector<S> stillOpen;
};

// Trace of the "time-reference pair" row: {7, 10, 2, 3} needs two acks. Only 7 arrives, so ticks 1
// to 3 pass quietly and tick 4 shows "Acknowledgement not received". It closes kTimeReference,
// while kGpsMode stays open.
const CAckCase kAckCases[] = {
    {"success on the first tick", {10, 0, 1, 3}, {S::kGpsMode, S::kAntennaPosition}, {10}, {},
     1, {}, {S::kGpsMode, S::kAntennaPosition}, {}},
    {"time-out on the fourth tick; another command's ack does not count", {4, 0, 1, 3},
     {S::kGpsDateHour, S::kLeapSecond}, {8}, {}, 4, {"Acknowledgement not received"},
     {S::kGpsDateHour}, {S::kLeapSecond}},
    {"refused with error 4", {9, 0, 1, 3}, {S::kLeapSecond}, {}, std::pair{9, 4}, 1,
     {"Command Error\nRemote control locked"}, {S::kLeapSecond}, {}},
    {"refused with error 9: no detail", {14, 0, 1, 3}, {S::kAlarmLimits}, {}, std::pair{14, 9},
     1, {"Command Error\n"}, {S::kAlarmLimits}, {}},
    {"refused with error 0", {17, 0, 1, 3}, {S::kInternalDateHour}, {}, std::pair{17, 0}, 1,
     {"Command Error\nCount error"}, {S::kInternalDateHour}, {}},
    {"time-reference pair with the second ack missing", {7, 10, 2, 3},
     {S::kTimeReference, S::kGpsMode}, {7}, {}, 4, {"Acknowledgement not received"},
     {S::kTimeReference}, {S::kGpsMode}},
    {"time-reference pair fully acknowledged", {7, 10, 2, 3}, {S::kTimeReference}, {10, 7}, {},
     1, {}, {S::kTimeReference}, {}},
};

class MainDialogAckTest : public CMainDialogFixture,
                          public ::testing::WithParamInterface<CAckCase> {};

TEST_P(MainDialogAckTest, CommandEndsAsExpected) {
  const CAckCase& c = GetParam();
  Open();
  // Each probe dialog opened here locks the window, which the next check relies on.
  for (S slot : c.open) OpenProbe(slot);
  EXPECT_TRUE(m_window->IsLocked());
  m_window->SetPending(c.pending.code, c.pending.code2, c.pending.acks, c.pending.ticks);
  for (std::uint8_t code : c.acks) PostAck(code);
  if (c.refusal) PostError(c.refusal->first, c.refusal->second);

  // Runs ticks 1 to ticks−1; the loop is empty when the command must end on the first tick.
  for (int i = 1; i < c.ticks; ++i) Tick();
  for (S slot : c.open) EXPECT_TRUE(IsOpen(slot)) << "closed before its tick";
  EXPECT_TRUE(m_prompts.shown.empty());
  Tick();

  EXPECT_EQ(BoxTexts(), c.boxes);
  for (const auto& shown : m_prompts.shown) {
    EXPECT_EQ(shown.style, unsigned{MB_OK});
  }
  for (S slot : c.closed) EXPECT_FALSE(IsOpen(slot));
  for (S slot : c.stillOpen) EXPECT_TRUE(IsOpen(slot));
  // Whatever the ending, the pending command returns to a default CPending.
  EXPECT_EQ(m_window->Pending(), CPending{});
  // Unlocking is checked only when no dialog is meant to stay open.
  if (c.stillOpen.empty()) {
    EXPECT_FALSE(m_window->IsLocked());
  }

  // A further tick with nothing pending adds no box.
  Tick();  // nothing pending: nothing more happens
  EXPECT_EQ(BoxTexts(), c.boxes);
}

INSTANTIATE_TEST_SUITE_P(Cases, MainDialogAckTest, ::testing::ValuesIn(kAckCases),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

class MainDialogAckRulesTest : public CMainDialogFixture {};

// A box runs its own event loop, in which the next time reports' ticks arrive.
class CPumpingPrompts : public CScriptedPrompts {
 public:
  explicit CPumpingPrompts(CMessageTarget& target) : m_target(target) {}
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    m_target.Post(AppMsg::INTERPRET_ACK_FLAGS, 0, 0);
    m_target.Post(AppMsg::INTERPRET_ACK_FLAGS, 0, 0);
    QCoreApplication::sendPostedEvents();
    return CScriptedPrompts::MessageBox(text, caption, style);
  }

 private:
  CMessageTarget& m_target;
};

// Pending {15, 0, 1, 3} refused with error 3 shows one box. The two ticks delivered inside it add
// no second box, and the dialog closes and the pending command clears.
TEST_F(MainDialogAckRulesTest, TicksDuringTheBoxDoNothing) {
  Open();
  CPumpingPrompts prompts(m_window->Target());
  OpenProbe(S::kDisciplining);
  m_window->SetPending(15, 0, 1, 3);
  PostError(15, 3);
  Tick();
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "Command Error\nInvalid command");
  EXPECT_FALSE(IsOpen(S::kDisciplining));
  EXPECT_EQ(m_window->Pending(), CPending{});
}

// With nothing pending, an ack and an error are dropped and leave nothing for the tick to report.
TEST_F(MainDialogAckRulesTest, ReportsWithNothingPendingAreIgnored) {
  Open();
  PostAck(10);
  PostError(10, 2);
  EXPECT_EQ(m_window->Pending(), CPending{});
  Tick();
  EXPECT_TRUE(m_prompts.shown.empty());
}

// Pending allows 3 ticks. The ack posted after the third tick does not stop the fourth from timing
// out and closing kTodOutput.
TEST_F(MainDialogAckRulesTest, LateAcknowledgementStillTimesOut) {
  Open();
  OpenProbe(S::kTodOutput);
  m_window->SetPending(1, 0, 1, 3);
  for (int i = 0; i < 3; ++i) Tick();
  PostAck(1);
  Tick();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Acknowledgement not received"});
  EXPECT_FALSE(IsOpen(S::kTodOutput));
}

// CLOCK_REINIT with 1 sets pending {16, 0, 1, 3} and disables controls 1 and 2. The dialog stays
// open until the acked tick closes it, without a box.
TEST_F(MainDialogAckRulesTest, RebootOkSendsTheCommandAndFreezesTheDialog) {
  Open();
  CTemplateDialog* reboot = OpenProbe(S::kClockReboot);
  Post(AppMsg::CLOCK_REINIT, 1);
  EXPECT_EQ(m_window->Pending(), (CPending{16, 0, 1, 3}));
  EXPECT_FALSE(reboot->IsControlEnabled(1));
  EXPECT_FALSE(reboot->IsControlEnabled(2));
  EXPECT_TRUE(IsOpen(S::kClockReboot));
  PostAck(16);
  Tick();
  EXPECT_FALSE(IsOpen(S::kClockReboot));
  EXPECT_TRUE(m_prompts.shown.empty());
}

// Each message with its cancel value closes only the dialog that posted it: the kDisciplining
// probe stays, and no command becomes pending.
TEST_F(MainDialogAckRulesTest, CancelClosesThePostingDialogOnly) {
  Open();
  struct CRow {
    const unsigned* message;
    WParam cancel;
    S slot;
  };
  const CRow rows[] = {
      {&AppMsg::GPS_MODE, 2, S::kGpsMode},          {&AppMsg::LEAP_SEC, 0, S::kLeapSecond},
      {&AppMsg::TIME_REF, 2, S::kTimeReference},    {&AppMsg::NETW_CONFIG, 0, S::kNetwork},
      {&AppMsg::KALMAN_PARAM, 0, S::kKalman},       {&AppMsg::CLOCK_REINIT, 2, S::kClockReboot},
      {&AppMsg::PASSWORD, 2, S::kEnterPassword},    {&AppMsg::VERSION, 1, S::kVersion},
      {&AppMsg::ABOUT_BOX, 0, S::kAbout},           {&AppMsg::COMM_PROBLEM, 1, S::kCommProblem},
  };
  for (const CRow& row : rows) {
    OpenProbe(row.slot);
    OpenProbe(S::kDisciplining);
    Post(*row.message, row.cancel);
    EXPECT_FALSE(IsOpen(row.slot)) << AppMessageName(*row.message);
    EXPECT_TRUE(IsOpen(S::kDisciplining)) << AppMessageName(*row.message);
    // Closing the probe by hand must unlock the window, so each row starts from the same state.
    m_window->CloseDialog(S::kDisciplining);
    EXPECT_FALSE(m_window->IsLocked());
  }
  EXPECT_EQ(m_window->Pending(), CPending{});
}
}  // namespace
