// The engine against a clock played on a pseudo-terminal, ticked by the test: opening, the
// start-up silence, one status request per time report, link supervision, closing.

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "link/TreatData.h"
#include "platform/Prompts.h"

namespace {
// kMjdReport carries the day number 51544.5 and the letter U.
const Bytes kTimeReport = ClockFrame(0xC1, {5, 3, 0x07, 0xD1, 7, 4, 9, 'G'});
const Bytes kMjdReport = ClockFrame(0xC4, Concat({CFields().F64(51544.5).Wire(), {'U'}}));
// A status of 37 zero bytes, the length the status request asks for.
const Bytes kStatusReport = ClockFrame(0x50, Zeros(37));
// The exact 0x50 read request: length 0x25, 37 zeros, and checksum 0x50 ^ 0x25 = 0x75.
const Bytes kStatusRequest = Concat({{0x02, 0x50, 0x25}, Zeros(37), {0x75, 0x03}});
const Bytes kDisciplining = ClockFrame(0x4F, {0x01});
// Code 0x4F with one payload byte, closed by checksum 0x00 instead of 0x4F ^ 0x01 ^ 0x01 = 0x4F.
const Bytes kBadChecksum = {0x02, 0x4F, 0x01, 0x01, 0x00, 0x03};

class EngineLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Start(&owner, 0);
    ASSERT_TRUE(engine.HasPort());
  }
  // The clock sends `bytes`; returns once the reader has put them all in the receive ring.
  void Receive(const Bytes& bytes) {
    // The ring count grows as the reader stores bytes, so waiting for before + size makes the next
    // OnTick see every byte. The loop gives up after 5 s, and the assertion then fails.
    const std::uint32_t before = engine.ReceiveRing().Count();
    clock.Write(bytes);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine.ReceiveRing().Count() < before + bytes.size() &&
           std::chrono::steady_clock::now() < limit) {
      std::this_thread::yield();
    }
    ASSERT_EQ(engine.ReceiveRing().Count(), before + bytes.size());
  }
  // What the engine put on the line while `send` ran.
  Bytes Sent(const std::function<void()>& send) {
    return clock.Capture(send, [&](const std::string& marker) { engine.SendText(marker); });
  }
  void SilentTicks(int n) {
    for (int i = 0; i < n; ++i) engine.OnTick();
  }
  std::size_t Count(unsigned id) const { return owner.target.Messages(id).size(); }

  CScriptedPrompts prompts;
  CPtyClock clock;
  // The owner is declared after clock, and members are built in declaration order, so the path
  // exists when the owner is built.
  CFakeOwner owner{clock.Path()};
  CTreatData engine;
};
}  // namespace

// Twenty ticks with no reply send nothing; the first bytes the engine puts out are the switch to
// frames (code 0x12, payload 0).
TEST_F(EngineLinkTest, NothingFramedGoesOutBeforeTheClockIsToldToSpeakFrames) {
  EXPECT_TRUE(Sent([&] { SilentTicks(20); }).empty());
  EXPECT_EQ(Sent([&] { engine.LeaveTextMode(); }), (Bytes{0x02, 0x12, 0x01, 0x00, 0x13, 0x03}));
  EXPECT_TRUE(prompts.shown.empty());
}

// The cases run in order on one engine. The fifth case holds back the report's last 3 bytes, so no
// request goes out. The sixth supplies them, completing the report on that tick. Two reports in
// one tick give two back-to-back requests.
TEST_F(EngineLinkTest, EveryTimeReportIsFollowedByExactlyOneStatusRequest) {
  struct CCase {
    const char* legend;
    Bytes received;
    std::size_t requests;
  };
  const std::vector<CCase> cases = {
      {"one time report", kTimeReport, 1},
      {"two time reports in one tick", Concat({kTimeReport, kMjdReport}), 2},
      {"a status report asks for nothing", kStatusReport, 0},
      {"other reports ask for nothing", Concat({kDisciplining, kBadChecksum}), 0},
      {"a time report cut by the end of the tick", Bytes(kTimeReport.begin(), kTimeReport.end() - 3), 0},
      {"its end on the next tick", Bytes(kTimeReport.end() - 3, kTimeReport.end()), 1},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.legend);
    owner.target.Clear();
    Receive(c.received);
    // Captures only what this tick sends in answer to the bytes received just before it.
    const Bytes sent = Sent([&] { engine.OnTick(); });
    Bytes expected;
    for (std::size_t i = 0; i < c.requests; ++i) expected = Concat({expected, kStatusRequest});
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(Count(AppMsg::INTERPRET_ACK_FLAGS), c.requests);
  }
}

// Forty-nine silent ticks post nothing. Across the 50th and 450 more, exactly one message appears,
// the time box text, and never LINK_ERROR, because no frame was ever received.
TEST_F(EngineLinkTest, ClockSilentSinceStartUpIsNeverReportedLostButTheTimeBoxSaysSo) {
  SilentTicks(49);
  EXPECT_TRUE(owner.target.Messages().empty());
  engine.OnTick();
  SilentTicks(450);
  // After the same 5 s as a loss, the time box tells; no loss, since the link was never up.
  const auto posted = owner.target.Messages();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].id, AppMsg::TOD_DISPLAY);
  EXPECT_EQ(posted[0].text, "CLOCK NOT RESPONDING");
}

// The first frame ever posts PUT_LED_DC_ON besides its UPDATE_MEMBERS, and from then on the link
// counts as up.
TEST_F(EngineLinkTest, LinkLostOnceAfterFiftySilentTicksAndRestoredOnce) {
  Receive(kDisciplining);
  engine.OnTick();
  EXPECT_EQ(Count(AppMsg::PUT_LED_DC_ON), 1u);  // the first frame ever
  EXPECT_EQ(Count(AppMsg::UPDATE_MEMBERS), 1u);

  SilentTicks(49);
  EXPECT_EQ(Count(AppMsg::LINK_ERROR), 0u);
  owner.target.Clear();
  // The 50th silent tick reports the loss: the time box text first, then LINK_ERROR.
  engine.OnTick();
  auto posted = owner.target.Messages();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[0].id, AppMsg::TOD_DISPLAY);
  EXPECT_EQ(posted[0].text, "CLOCK NOT RESPONDING");
  EXPECT_EQ(posted[1].id, AppMsg::LINK_ERROR);

  // The loss is reported only once; 300 more silent ticks add nothing.
  SilentTicks(300);
  EXPECT_EQ(owner.target.Messages().size(), 2u);

  // Even a frame that fails its check shows the clock is back.
  owner.target.Clear();
  Receive(kBadChecksum);
  engine.OnTick();
  Receive(kTimeReport);
  engine.OnTick();
  // Two frames arrive after the loss, yet PUT_LED_DC_ON is posted only once, for the first.
  EXPECT_EQ(Count(AppMsg::PUT_LED_DC_ON), 1u);
  EXPECT_EQ(Count(AppMsg::TOD_DISPLAY), 1u);
  EXPECT_EQ(Count(AppMsg::LINK_ERROR), 0u);
}

// The loss falls within the 60 closed ticks, yet with the window gone neither message is recorded.
TEST_F(EngineLinkTest, LinkLostPostsNothingToAWindowThatIsGone) {
  Receive(kDisciplining);
  engine.OnTick();
  owner.target.SetOpen(false);
  SilentTicks(60);
  owner.target.SetOpen(true);
  EXPECT_EQ(Count(AppMsg::LINK_ERROR), 0u);
  EXPECT_EQ(Count(AppMsg::TOD_DISPLAY), 0u);
}

// While the owner is closing, frames are still taken out of the ring but are neither posted nor
// answered with a status request.
TEST_F(EngineLinkTest, FramesReceivedWhileClosingAreExtractedAndDropped) {
  owner.closing = true;
  Receive(Concat({kTimeReport, kStatusReport}));
  EXPECT_TRUE(Sent([&] { engine.OnTick(); }).empty());
  EXPECT_EQ(engine.ReceiveRing().Count(), 0u);
  EXPECT_EQ(Count(AppMsg::TOD_DISPLAY), 0u);
  EXPECT_EQ(Count(AppMsg::UPDATE_MEMBERS), 0u);
  EXPECT_EQ(Count(AppMsg::INTERPRET_ACK_FLAGS), 0u);
}

// A missing device gives one OK box with an empty caption, naming the port and the cause.
// Afterwards, commands and ticks reach neither the line nor the window.
TEST(EnginePortTest, PortThatCannotBeOpenedIsReportedAndCommandsGoNowhere) {
  CScriptedPrompts prompts;
  CFakeOwner owner("/dev/calvoran-no-such-port");
  CTreatData engine;
  engine.Start(&owner, 0);
  EXPECT_FALSE(engine.HasPort());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text,
            "Calvoran could not open port /dev/calvoran-no-such-port\n"
            "/dev/calvoran-no-such-port does not exist (is the adapter plugged in?).");
  EXPECT_EQ(prompts.shown[0].caption, "");
  EXPECT_EQ(prompts.shown[0].style, MB_OK);
  engine.LeaveTextMode();
  engine.RequestReport(0x50);
  engine.OnTick();
  EXPECT_TRUE(owner.target.Messages().empty());
}

// The first engine holds the port, so the second engine's open fails with the busy text.
TEST(EnginePortTest, PortHeldByAnotherEngineIsRefused) {
  CScriptedPrompts prompts;
  CPtyClock clock;
  CFakeOwner first(clock.Path());
  CFakeOwner second(clock.Path());
  CTreatData holder;
  holder.Start(&first, 0);
  ASSERT_TRUE(holder.HasPort());
  CTreatData engine;
  engine.Start(&second, 0);
  EXPECT_FALSE(engine.HasPort());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "Calvoran could not open port " + clock.Path() + "\n" +
                                       clock.Path() + " is busy: another program holds it.");
}

// Reconnect hands the new name to the owner, which stores it once, then opens the port; the switch
// to frames arrives on the new line.
TEST(EnginePortTest, ReconnectStoresTheNameAndOpensTheNewPort) {
  CScriptedPrompts prompts;
  CPtyClock clock;
  CFakeOwner owner("/dev/calvoran-no-such-port");
  CTreatData engine;
  engine.Start(&owner, 0);
  ASSERT_FALSE(engine.HasPort());
  engine.Reconnect(clock.Path());
  EXPECT_EQ(owner.stored, std::vector<std::string>{clock.Path()});
  ASSERT_TRUE(engine.HasPort());
  const Bytes sent = clock.Capture([&] { engine.LeaveTextMode(); },
                                   [&](const std::string& m) { engine.SendText(m); });
  EXPECT_EQ(sent, (Bytes{0x02, 0x12, 0x01, 0x00, 0x13, 0x03}));

  // Reconnecting to the same port closes it first, so the second open is not refused.
  engine.Reconnect(clock.Path());
  EXPECT_TRUE(engine.HasPort());
  EXPECT_EQ(prompts.shown.size(), 1u);  // only the box of the first, failed open
}
