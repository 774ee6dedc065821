// A download's write watchdog that runs out fails the download once, even when nothing disarms
// it; and the start-address answer reaches the main window whole when it came in pieces.

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "link/TreatData.h"
#include "platform/Prompts.h"

namespace {
class EngineDownloadAnswerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Start(&owner, 0);
    prompts.shown.clear();
    engine.EnterTextMode();
  }
  void Tick(const std::string& text = {}) {
    for (char ch : text) engine.ReceiveRing().Push(static_cast<unsigned char>(ch));
    engine.OnTick();
  }

  CScriptedPrompts prompts;
  CFakeOwner owner;
  CTreatData engine;
};

TEST_F(EngineDownloadAnswerTest, WriteWatchdogActsOnceWhenNothingDisarmsIt) {
  for (std::atomic<int>* counter : {&engine.m_wfDoneCounter, &engine.m_wfWaitCounter}) {
    owner.target.Clear();
    prompts.shown.clear();
    *counter = 0;
    for (int i = 0; i < 300; ++i) Tick();
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(owner.target.Messages(AppMsg::DOWNLOAD_FLASH).size(), 1u);
    EXPECT_EQ(owner.target.Messages(AppMsg::LINK_ERROR).size(), 1u);
    EXPECT_EQ(*counter, -1);
  }
}

TEST_F(EngineDownloadAnswerTest, FirstFrameAfterAWriteTimeOutReportsTheLinkBack) {
  // Frames came before the download: the link was up.
  engine.ClearTextMode();
  for (std::uint8_t b : ClockFrame(0x4F, {0x01})) engine.ReceiveRing().Push(b);
  Tick();
  engine.EnterTextMode();
  engine.m_wfWaitCounter = 100;
  Tick();
  ASSERT_EQ(owner.target.Messages(AppMsg::LINK_ERROR).size(), 1u);
  // The handler ends the download; the clock speaks frames again at once.
  engine.ClearTextMode();
  owner.target.Clear();
  for (std::uint8_t b : ClockFrame(0x4F, {0x01})) engine.ReceiveRing().Push(b);
  Tick();
  EXPECT_EQ(owner.target.Messages(AppMsg::PUT_LED_DC_ON).size(), 1u);
  EXPECT_TRUE(owner.target.Messages(AppMsg::LINK_ERROR).empty());
}

TEST_F(EngineDownloadAnswerTest, BothWriteWatchdogsRunningOutTogetherFailOnce) {
  engine.m_wfDoneCounter = 100;
  engine.m_wfWaitCounter = 100;
  Tick();
  Tick();
  EXPECT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(owner.target.Messages(AppMsg::DOWNLOAD_FLASH).size(), 1u);
}

TEST_F(EngineDownloadAnswerTest, StartAddressSplitOverTicksIsPostedWhole) {
  Tick("\r\nMM 0030");
  Tick("0004 0030");
  EXPECT_TRUE(owner.target.Messages().empty());
  Tick("A1B2?");
  const auto posted = owner.target.Messages(AppMsg::DOWNLOAD_FLASH);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].l, 5);
  EXPECT_EQ(posted[0].text, "\r\nMM 00300004 0030A1B2?");
}
}  // namespace
