// Text mode during a flash download: the monitor's answers recognised in their order with the
// accumulator, and the watchdogs driven by calling the tick directly.

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "link/TreatData.h"
#include "platform/Prompts.h"

namespace {
// Fixture for tests that drive one engine by hand. The members are declared prompts, owner,
// engine, so they are destroyed in the reverse order: the engine goes first while the owner it was
// started with is still alive.
class EngineTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Start(&owner, 0);  // no port, no tick thread: the test ticks
    // Cleared after Start, so a test counts only the boxes shown from here on and not any shown
    // while starting.
    prompts.shown.clear();
    // Every fixture test runs in text mode, so ticks feed the answer recogniser instead of the
    // frame decoder.
    engine.EnterTextMode();
  }
  // One tick that receives `text` (or nothing).
  void Tick(const std::string& text = {}) {
    // The chunk goes into the receive ring as the reader thread would deliver it, so one call sees
    // the whole chunk in a single tick. An empty `text` makes an idle tick, which is what the
    // watchdog tests count.
    for (char ch : text) engine.ReceiveRing().Push(static_cast<unsigned char>(ch));
    engine.OnTick();
  }
  // Only DOWNLOAD_FLASH messages, so any other report the engine posts does not disturb the
  // watchdog counts.
  std::vector<CRecorded> Downloads() const { return owner.target.Messages(AppMsg::DOWNLOAD_FLASH); }

  CScriptedPrompts prompts;
  CFakeOwner owner;
  CTreatData engine;
};

struct CExpected {
  WParam w;
  LParam l;
  const char* text;  // the string that travels with the message, or none
};

struct CStep {
  std::string chunk;
  // Written to m_promptAwaited before the chunk is pushed, because whether "=>" or an MM line is
  // reported depends on it.
  int promptAwaited;  // set before the tick
  std::vector<CExpected> posted;
};

struct CTextCase {
  const char* legend;
  std::vector<CStep> steps;
};

// Each step is one tick. In "split over two ticks", "EF D" posts nothing but stays accumulated,
// and "ONE\r\n" completes it into (1, 2). "WF DONE AP DONE" posts only (1, 4), and the following
// "x" posts nothing, so the unreported WF DONE was dropped with the accumulator and never comes
// out later.
const std::vector<CTextCase>& TextCases() {
  static const std::vector<CTextCase> cases = {
      {"erase done", {{"EF DONE\r\n", 0, {{1, 2, nullptr}}}}},
      {"erase done split over two ticks", {{"EF D", 0, {}}, {"ONE\r\n", 0, {{1, 2, nullptr}}}}},
      {"write wait", {{"WF WAIT\r\n", 0, {{1, 3, nullptr}}}}},
      {"write done", {{"\r\nWF DONE\r\n=>", 0, {{2, 3, nullptr}}}}},
      {"entry point done", {{"AP DONE", 0, {{1, 4, nullptr}}}}},
      {"start address with no prompt awaited: a copy of the chunk",
       {{"MM 300004 0030 1234 ?", 0, {{0, 5, "MM 300004 0030 1234 ?"}}}}},
      {"start address while the prompt is awaited is not reported",
       {{"MM 300004 0030 1234 ?", 1, {}}}},
      {"prompt after debug", {{"debug\r\n=>", 1, {{0, 1, nullptr}}}}},
      {"prompt with none awaited stays accumulated",
       {{"=>", 0, {}}, {" ", 1, {{0, 1, nullptr}}}}},
      {"prompt split over two ticks", {{"\r\n=", 1, {}}, {">", 1, {{0, 1, nullptr}}}}},
      {"one answer per chunk, in order: AP DONE before WF DONE",
       {{"WF DONE AP DONE", 0, {{1, 4, nullptr}}}, {"x", 0, {}}}},
      {"MM and ? come before every other answer", {{"AP DONE MM ?", 0, {{0, 5, "AP DONE MM ?"}}}}},
      {"a match empties the accumulator", {{"EF DONE", 0, {{1, 2, nullptr}}}, {"=>", 1, {{0, 1, nullptr}}}}},
      {"noise alone posts nothing", {{"\x01\x02 garbage", 0, {}}}},
  };
  return cases;
}
}  // namespace

// Builds a fresh engine per case instead of using the fixture, so no accumulated text carries from
// one case into the next. Within a case the engine is kept across steps, which the split cases
// need.
TEST(EngineTextRecognitionTest, AnswersAreRecognisedInOrderWithTheAccumulator) {
  for (const CTextCase& c : TextCases()) {
    SCOPED_TRACE(c.legend);
    CScriptedPrompts prompts;
    CFakeOwner owner;
    CTreatData engine;
    engine.Start(&owner, 0);
    engine.EnterTextMode();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const CStep& step = c.steps[i];
      // Cleared per step, so only the posts of this tick are compared.
      owner.target.Clear();
      engine.m_promptAwaited = step.promptAwaited;
      for (char ch : step.chunk) engine.ReceiveRing().Push(static_cast<unsigned char>(ch));
      engine.OnTick();
      const auto posted = owner.target.Messages();
      // ASSERT rather than EXPECT, so the loop below never indexes past either list.
      ASSERT_EQ(posted.size(), step.posted.size());
      for (std::size_t k = 0; k < posted.size(); ++k) {
        EXPECT_EQ(posted[k].id, AppMsg::DOWNLOAD_FLASH);
        EXPECT_EQ(posted[k].w, step.posted[k].w);
        EXPECT_EQ(posted[k].l, step.posted[k].l);
        EXPECT_EQ(posted[k].hasText, step.posted[k].text != nullptr);
        if (step.posted[k].text != nullptr) {
          EXPECT_EQ(posted[k].text, step.posted[k].text);
        }
      }
    }
  }
}

// Counters are armed with arbitrary values. Each answer must switch off its own watchdog by
// setting it to -1. m_promptAwaited is 1 because "=>" is only recognised while a prompt is
// awaited, and recognising it clears that flag.
TEST_F(EngineTextTest, RecognisedAnswersTurnTheirWatchdogsOff) {
  engine.m_efDoneCounter = 5;
  engine.m_wfWaitCounter = 6;
  engine.m_wfDoneCounter = 7;
  engine.m_promptCounter = 8;
  engine.m_promptAwaited = 1;
  Tick("EF DONE");
  EXPECT_EQ(engine.m_efDoneCounter, -1);
  Tick("WF WAIT");
  EXPECT_EQ(engine.m_wfWaitCounter, -1);
  Tick("WF DONE");
  EXPECT_EQ(engine.m_wfDoneCounter, -1);
  Tick("=>");
  EXPECT_EQ(engine.m_promptCounter, -1);
  EXPECT_EQ(engine.m_promptAwaited, 0);
}

// Counter 0 is armed. 1200 idle ticks stay silent, and the 1201st posts (1, 2), the same report as
// an EF DONE answer, then disarms. The 1300 further ticks show that the report comes only once.
TEST_F(EngineTextTest, EraseWatchdogPostsOnThe1201stIdleTick) {
  engine.m_efDoneCounter = 0;
  for (int i = 0; i < 1200; ++i) Tick();
  EXPECT_TRUE(Downloads().empty());
  Tick();
  const auto posted = Downloads();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].w, 1);
  EXPECT_EQ(posted[0].l, 2);
  EXPECT_EQ(engine.m_efDoneCounter, -1);
  for (int i = 0; i < 1300; ++i) Tick();
  EXPECT_EQ(Downloads().size(), 1u);
}

// 600 idle ticks, one text tick, then 600 idle ticks make 1200 idle ticks, so the report comes on
// the next idle tick. That shows the text tick neither counts nor resets the counter. A reset
// would push the report 601 idle ticks further out.
TEST_F(EngineTextTest, OnlyIdleTicksAdvanceTheWatchdogs) {
  engine.m_efDoneCounter = 0;
  for (int i = 0; i < 600; ++i) Tick();
  Tick("\r\n");  // text that answers nothing still stops this tick from counting
  for (int i = 0; i < 600; ++i) Tick();
  EXPECT_TRUE(Downloads().empty());
  Tick();
  EXPECT_EQ(Downloads().size(), 1u);
}

// 100 idle ticks stay silent. The 101st gives up with (0, 0), disarms the counter and stops
// awaiting the prompt.
TEST_F(EngineTextTest, PromptWatchdogGivesUpOnThe101stIdleTick) {
  engine.SendDebug();
  engine.m_promptCounter = 0;
  for (int i = 0; i < 100; ++i) Tick();
  EXPECT_TRUE(Downloads().empty());
  Tick();
  const auto posted = Downloads();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].w, 0);
  EXPECT_EQ(posted[0].l, 0);
  EXPECT_EQ(engine.m_promptCounter, -1);
  EXPECT_EQ(engine.m_promptAwaited, 0);
}

// Runs the same time-out once for each write watchdog. The expected order is: the box with an
// empty caption and MB_OK, then a Send of (2, 0), then TOD_DISPLAY "CLOCK NOT RESPONDING", then
// LINK_ERROR.
TEST_F(EngineTextTest, WriteWatchdogsShowTheBoxThenSendThenReportTheLinkLost) {
  for (std::atomic<int>* counter : {&engine.m_wfDoneCounter, &engine.m_wfWaitCounter}) {
    // Both recordings are cleared per round, so the second round counts only its own box and
    // messages.
    owner.target.Clear();
    prompts.shown.clear();
    std::size_t boxesBeforeSend = 0;
    // The handler of DOWNLOAD_FLASH (2, 0) ends the download and disarms the watchdogs.
    owner.target.OnSend([&](const CAppMessage&) {
      // Reads 1 only if the box was already shown when the Send arrived.
      boxesBeforeSend = prompts.shown.size();
      engine.m_wfDoneCounter = -1;
      engine.m_wfWaitCounter = -1;
    });
    *counter = 0;
    for (int i = 0; i < 100; ++i) Tick();
    EXPECT_TRUE(owner.target.Messages().empty());
    EXPECT_TRUE(prompts.shown.empty());
    Tick();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "Download has failed !\nRetry");
    EXPECT_EQ(prompts.shown[0].caption, "");
    EXPECT_EQ(prompts.shown[0].style, MB_OK);
    EXPECT_EQ(boxesBeforeSend, 1u);
    const auto posted = owner.target.Messages();
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0].id, AppMsg::DOWNLOAD_FLASH);
    EXPECT_TRUE(posted[0].sent);
    EXPECT_EQ(posted[0].w, 2);
    EXPECT_EQ(posted[0].l, 0);
    EXPECT_EQ(posted[1].id, AppMsg::TOD_DISPLAY);
    EXPECT_EQ(posted[1].text, "CLOCK NOT RESPONDING");
    EXPECT_EQ(posted[2].id, AppMsg::LINK_ERROR);
    // This extra tick adds nothing, because the hook disarmed both counters.
    Tick();
    EXPECT_EQ(owner.target.Messages().size(), 3u);
  }
}

TEST_F(EngineTextTest, TextModeDrainsTheRingThatFramesWouldHaveUsed) {
  // A whole frame received in text mode is text: no report reaches the main window.
  const Bytes frame = ClockFrame(0x4F, {0x01});
  for (std::uint8_t b : frame) engine.ReceiveRing().Push(b);
  engine.OnTick();
  EXPECT_TRUE(owner.target.Messages().empty());
  // An empty ring proves that text mode consumed the frame bytes. The tick after ClearTextMode
  // therefore has nothing left to decode and posts no late report.
  EXPECT_EQ(engine.ReceiveRing().Count(), 0u);
  engine.ClearTextMode();
  engine.OnTick();
  EXPECT_TRUE(owner.target.Messages().empty());
}
