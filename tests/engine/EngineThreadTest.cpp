// The engine with its own threads running: the tick thread answering the clock, the download
// time-out's trip through the user-interface thread, destruction while threads wait, and the
// port replaced while the tick thread writes. Built to run under ThreadSanitizer too.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

#include "EngineTestSupport.h"
#include "link/TreatData.h"
#include "link/TreatDataSnapshot.h"
#include "platform/Prompts.h"

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const Bytes kTimeReport = ClockFrame(0xC1, {5, 3, 0x07, 0xD1, 7, 4, 9, 'G'});
const Bytes kStatusRequest = Concat({{0x02, 0x50, 0x25}, Zeros(37), {0x75, 0x03}});

bool HasId(const std::vector<CRecorded>& messages, unsigned id) {
  for (const CRecorded& r : messages) {
    if (r.id == id) return true;
  }
  return false;
}

// Runs the user-interface thread's queue until `done` or the limit.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
  const auto end = Clock::now() + limit;
  while (!done() && Clock::now() < end) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::yield();
  }
  return done();
}

// A prompt service that runs a hook inside the box, as a user closing the main window while the
// box is up would.
class CHookPrompts final : public CPromptService {
 public:
  explicit CHookPrompts(std::function<void()> hook) : m_hook(std::move(hook)) {
    m_previous = SetPrompts(this);
  }
  ~CHookPrompts() override { SetPrompts(m_previous); }
  int MessageBox(const std::string& text, const std::string&, unsigned) override {
    texts.push_back(text);
    if (m_hook) m_hook();
    return IDOK;
  }
  std::optional<std::string> OpenFileName(const CFileDialogRequest&) override { return {}; }
  std::optional<std::string> SaveFileName(const CFileDialogRequest&) override { return {}; }
  int PrintDialog(QPrinter&) override { return IDCANCEL; }
  std::vector<std::string> texts;

 private:
  std::function<void()> m_hook;
  CPromptService* m_previous = nullptr;
};
}  // namespace

TEST(EngineThreadTest, RunningEngineAnswersEachTimeReportWhileGettersAreRead) {
  CScriptedPrompts prompts;
  CPtyClock clock;
  CFakeOwner owner(clock.Path());
  CTreatData engine;
  engine.Start(&owner, 5);
  ASSERT_TRUE(engine.HasPort());
  for (int i = 1; i <= 5; ++i) {
    clock.Write(kTimeReport);
    EXPECT_EQ(clock.Read(kStatusRequest.size()), kStatusRequest);
    const std::string status = "status " + std::to_string(i);
    clock.Write(ClockFrame(0x50, CFields()
                                     .I32(2)
                                     .U8(static_cast<std::uint8_t>(i))
                                     .Raw(Zeros(16))
                                     .I16(0)
                                     .I32(i)
                                     .I32(i)
                                     .I32(i)
                                     .U8(0)
                                     .U8(0)
                                     .Wire()));
    // The getters are read while the tick thread decodes.
    ASSERT_TRUE(owner.target.WaitUntil(
        [&](const std::vector<CRecorded>&) { return engine.LastReceiverMode() == i; }, 5s))
        << status;
    EXPECT_EQ(engine.LastLatitude(), i);
    EXPECT_EQ(engine.ReferenceFlag(), 1);
  }
  EXPECT_EQ(engine.TimeOfDay().year, 2001);
  EXPECT_EQ(owner.target.Messages(AppMsg::TOD_DISPLAY).size(), 5u);
}

TEST(EngineThreadTest, DestroyingTheEngineJoinsBothThreadsWithin200ms) {
  CScriptedPrompts prompts;
  CPtyClock clock;
  for (int round = 0; round < 3; ++round) {
    CFakeOwner owner(clock.Path());
    auto engine = std::make_unique<CTreatData>();
    engine->Start(&owner, 100);
    ASSERT_TRUE(engine->HasPort());
    // Once a report has been answered both threads are in their waits: the reader in its poll,
    // the ticker in its pause.
    clock.Write(kTimeReport);
    ASSERT_EQ(clock.Read(kStatusRequest.size()), kStatusRequest);
    const auto start = Clock::now();
    engine.reset();
    EXPECT_LT(Clock::now() - start, 200ms) << "round " << round;
  }
}

TEST(EngineThreadTest, WriteTimeOutRunsOnTheUserThreadInOrder) {
  EnsureTestApplication();
  CScriptedPrompts prompts;
  CFakeOwner owner;
  CTreatData engine;
  engine.Start(&owner, 1);
  prompts.shown.clear();
  engine.EnterTextMode();
  std::size_t boxesBeforeSend = 0;
  owner.target.OnSend([&](const CAppMessage&) {
    boxesBeforeSend = prompts.shown.size();
    engine.m_wfWaitCounter = -1;  // what the real handler does: the download ends
  });
  engine.m_wfWaitCounter = 100;
  ASSERT_TRUE(PumpUntil([&] { return HasId(owner.target.Messages(), AppMsg::LINK_ERROR); }));

  const auto posted = owner.target.Messages();
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[0].id, AppMsg::DOWNLOAD_FLASH);
  EXPECT_TRUE(posted[0].sent);
  EXPECT_EQ(posted[0].thread, std::this_thread::get_id());
  EXPECT_EQ(posted[1].id, AppMsg::TOD_DISPLAY);
  EXPECT_EQ(posted[2].id, AppMsg::LINK_ERROR);
  EXPECT_NE(posted[2].thread, std::this_thread::get_id());
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "Download has failed !\nRetry");
  EXPECT_EQ(boxesBeforeSend, 1u);
}

TEST(EngineThreadTest, EngineDestroyedWhileItsTickWaitsForTheUserThread) {
  EnsureTestApplication();
  CScriptedPrompts startPrompts;
  CFakeOwner owner;
  auto engine = std::make_unique<CTreatData>();
  engine->Start(&owner, 1);
  engine->EnterTextMode();

  // The box of the time-out is up on the user-interface thread and the tick thread waits for it
  // when the main window closes and deletes the engine.
  Clock::duration destroyTook{};
  CHookPrompts prompts([&] {
    const auto start = Clock::now();
    engine.reset();
    destroyTook = Clock::now() - start;
  });
  engine->m_wfDoneCounter = 100;
  ASSERT_TRUE(PumpUntil([&] { return engine == nullptr; }));
  EXPECT_LT(destroyTook, 200ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(prompts.texts.size(), 1u);
  // The handler and the link-lost report are skipped once the engine is going.
  EXPECT_TRUE(owner.target.Messages().empty());
}

TEST(EngineThreadTest, PortReplacedWhileTheTickThreadWrites) {
  CScriptedPrompts prompts;
  CPtyClock clock;
  CFakeOwner owner(clock.Path());
  CTreatData engine;
  engine.Start(&owner, 1);
  ASSERT_TRUE(engine.HasPort());
  std::atomic<bool> stop{false};
  std::thread chatter([&] {
    // Time reports keep the tick thread writing status requests.
    while (!stop.load()) {
      clock.Write(kTimeReport);
      clock.Read(4096, 2ms);
    }
  });
  for (int i = 0; i < 20; ++i) {
    engine.Reconnect(clock.Path());
    EXPECT_TRUE(engine.HasPort());
  }
  const std::size_t before = owner.target.Messages(AppMsg::TOD_DISPLAY).size();
  EXPECT_TRUE(owner.target.WaitUntil([&](const std::vector<CRecorded>& m) {
    std::size_t n = 0;
    for (const CRecorded& r : m) n += r.id == AppMsg::TOD_DISPLAY;
    return n > before;
  }));
  stop = true;
  chatter.join();
  EXPECT_TRUE(prompts.shown.empty());
}

TEST(EngineSnapshotThreadTest, ReaderNeverSeesHalfOfOneReportAndHalfOfAnother) {
  CAtomicRecord<37> record;
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    std::uint8_t bytes[37];
    for (std::uint8_t k = 0; !stop.load(); ++k) {
      std::fill(std::begin(bytes), std::end(bytes), k);
      record.Store(bytes);
    }
  });
  for (int i = 0; i < 200000; ++i) {
    const auto got = record.Load();
    const bool same = std::all_of(got.begin(), got.end(), [&](std::uint8_t b) { return b == got[0]; });
    ASSERT_TRUE(same) << "read " << i;
  }
  stop = true;
  writer.join();
}
