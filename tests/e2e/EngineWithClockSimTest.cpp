// The program's protocol engine against the simulator process, over a pseudo-terminal: link up,
// time texts, status reports, a command acknowledged and one refused, the link lost on silence
// and restored.

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <thread>

#include "RecordingOwner.h"
#include "SimProcess.h"
#include "link/TreatData.h"
#include "platform/Prompts.h"

namespace {

std::size_t Count(const std::vector<CSeen>& seen, unsigned id, std::optional<WParam> w = std::nullopt) {
  std::size_t n = 0;
  for (const CSeen& s : seen) n += s.id == id && (!w || s.w == *w) ? 1 : 0;
  return n;
}

// The status word as the main window gets it: the record's first field in host order.
std::uint32_t StatusWord(const CSeen& status) {
  std::uint32_t word = 0;
  if (status.record && status.record->size() >= 4) std::memcpy(&word, status.record->data(), 4);
  return word;
}

class EngineWithClockSimTest : public ::testing::Test {
 protected:
  // A quick clock: no pacing, five time reports a second. It starts speaking text, as the
  // program's last exit left it.
  CScriptedPrompts prompts;
  CSimProcess sim{{"--no-pacing", "--period-ms", "200", "--start-time", "2001-03-05 07:04:09"}};
  CRecordingOwner owner{sim.Path()};
  CTreatData engine;
};

}  // namespace

TEST_F(EngineWithClockSimTest, LinkComesUpWithTimeTextsAndStatusReports) {
  ASSERT_FALSE(sim.Path().empty());
  engine.Start(&owner);
  ASSERT_TRUE(engine.HasPort());
  engine.LeaveTextMode();

  ASSERT_TRUE(owner.WaitFor([](const std::vector<CSeen>& seen) {
    return Count(seen, AppMsg::TOD_DISPLAY) >= 3 && Count(seen, AppMsg::UPDATE_MEMBERS, 0x50) >= 3;
  }));
  const auto seen = owner.Seen();
  EXPECT_EQ(Count(seen, AppMsg::PUT_LED_DC_ON), 1u);
  EXPECT_EQ(Count(seen, AppMsg::LINK_ERROR), 0u);
  EXPECT_EQ(Count(seen, AppMsg::UPDATE_MEMBERS, 0x12), 1u) << "the switch to frames is acknowledged";
  const std::regex text(R"(5/03/2001  7:\d\d:\d\d  G)");
  for (const CSeen& s : owner.Seen(AppMsg::TOD_DISPLAY)) {
    ASSERT_TRUE(s.text);
    EXPECT_TRUE(std::regex_match(*s.text, text)) << *s.text;
  }
  for (const CSeen& s : seen) {
    if (s.id != AppMsg::UPDATE_MEMBERS || s.w != 0x50) continue;
    ASSERT_TRUE(s.record);
    EXPECT_EQ(s.record->size(), 37u);
    EXPECT_EQ(StatusWord(s), 0x80u) << "locked, slaved, no alarm";
  }
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(EngineWithClockSimTest, CommandsAreAcknowledgedOrRefusedAndAlarmsCome) {
  ASSERT_FALSE(sim.Path().empty());
  engine.Start(&owner);
  engine.LeaveTextMode();
  ASSERT_TRUE(owner.WaitFor([](const auto& seen) { return Count(seen, AppMsg::PUT_LED_DC_ON) == 1; }));

  // Day of year and year: 5 March is day 64.
  engine.SetDisplayFormat(2);
  ASSERT_TRUE(owner.WaitFor([](const auto& seen) { return Count(seen, AppMsg::UPDATE_MEMBERS, 0x0D) == 1; }));
  const std::regex dayOfYear(R"(64/2001  7:\d\d:\d\d  G)");
  ASSERT_TRUE(owner.WaitFor([&](const std::vector<CSeen>& seen) {
    for (const CSeen& s : seen) {
      if (s.id == AppMsg::TOD_DISPLAY && s.text && std::regex_match(*s.text, dayOfYear)) return true;
    }
    return false;
  })) << "time texts in the new format";
  engine.RequestReport(0x4D);
  ASSERT_TRUE(owner.WaitFor([](const auto& seen) { return Count(seen, AppMsg::UPDATE_MEMBERS, 0x4D) == 1; }));
  for (const CSeen& s : owner.Seen(AppMsg::UPDATE_MEMBERS)) {
    if (s.w == 0x4D) {
      EXPECT_EQ(s.l, 2) << "reading back shows the new format";
    }
  }

  // Remote control locked for the disciplining command.
  ASSERT_EQ(sim.Control("refuse 0x0f 4"), "ok");
  engine.SetDisciplining(0);
  ASSERT_TRUE(owner.WaitFor([](const auto& seen) { return Count(seen, AppMsg::UPDATE_MEMBERS, 0x40) == 1; }));
  for (const CSeen& s : owner.Seen(AppMsg::UPDATE_MEMBERS)) {
    if (s.w == 0x40) {
      EXPECT_EQ(s.record, (std::vector<std::uint8_t>{0x0F, 4}));
    }
  }
  EXPECT_EQ(Count(owner.Seen(), AppMsg::UPDATE_MEMBERS, 0x0F), 0u) << "no acknowledgement for it";

  // An alarm appears and clears, one status word per time report; each word is held for a few
  // reports so that a status request is sure to meet it.
  ASSERT_EQ(sim.Control("status 0x2080,0x2080,0x2080,0x80"), "ok");
  ASSERT_TRUE(owner.WaitFor([](const std::vector<CSeen>& seen) {
    bool alarm = false;
    for (const CSeen& s : seen) {
      if (s.id != AppMsg::UPDATE_MEMBERS || s.w != 0x50) continue;
      if (StatusWord(s) == 0x2080u) alarm = true;
      if (alarm && StatusWord(s) == 0x80u) return true;
    }
    return false;
  })) << "phase limit alarm, then clear";
}

TEST_F(EngineWithClockSimTest, LinkIsLostOnSilenceAndRestored) {
  ASSERT_FALSE(sim.Path().empty());
  engine.Start(&owner, 0);  // the test ticks
  const auto tickUntil = [&](const std::function<bool(const std::vector<CSeen>&)>& done) {
    for (int i = 0; i < 500; ++i) {
      engine.OnTick();
      if (done(owner.Seen())) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  };
  engine.LeaveTextMode();
  ASSERT_TRUE(tickUntil([](const auto& seen) { return Count(seen, AppMsg::PUT_LED_DC_ON) == 1; }));

  ASSERT_EQ(sim.Control("silent 60"), "ok");
  // What was already on its way arrives and is taken; fifty ticks without a frame are reached
  // within the next sixty.
  for (int i = 0; i < 10; ++i) {
    engine.OnTick();
    std::this_thread::sleep_for(10ms);
  }
  const std::size_t before = owner.Seen().size();
  for (int i = 0; i < 60; ++i) engine.OnTick();
  const auto seen = owner.Seen();
  ASSERT_EQ(Count(seen, AppMsg::LINK_ERROR), 1u) << "reported once";
  const std::vector<CSeen> lost(seen.begin() + static_cast<std::ptrdiff_t>(before), seen.end());
  ASSERT_EQ(lost.size(), 2u);
  EXPECT_EQ(lost[0].id, AppMsg::TOD_DISPLAY);
  EXPECT_EQ(lost[0].text, "CLOCK NOT RESPONDING");
  EXPECT_EQ(lost[1].id, AppMsg::LINK_ERROR);

  ASSERT_EQ(sim.Control("clear"), "ok");
  ASSERT_TRUE(tickUntil([](const auto& all) { return Count(all, AppMsg::PUT_LED_DC_ON) == 2; }))
      << "the first frame after the silence brings the link back";
  EXPECT_EQ(Count(owner.Seen(), AppMsg::LINK_ERROR), 1u);
}
