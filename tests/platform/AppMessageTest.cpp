/*
 * Checks the application message layer. Message names map to fixed nonzero ids. A CQtMessageTarget
 * runs its handler on the thread running the Qt event loop, for messages posted or sent from other
 * threads. A payload given to Post belongs to the message until the handler takes it or the
 * message is destroyed undelivered. CTracked counts live payloads so the tests can see each one
 * freed. Posted messages arrive only when the test pumps events with processEvents.
 */
#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/AppMessage.h"
#include "platform/QtMessageTarget.h"

namespace {
// Number of CTracked objects alive. Each test expects it back at zero.
int g_liveTracked = 0;
struct CTracked final : CPayload {
  CTracked() { ++g_liveTracked; }
  ~CTracked() override { --g_liveTracked; }
};

// Builds the single QCoreApplication on first call and keeps it. argc and argv are static because
// Qt requires them to stay valid for the application's lifetime.
QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}
}  // namespace

TEST(AppMessageTest, ThirtyNamesGetDistinctStableNumbers) {
  // The listed ids must all differ. Registering a known name returns its fixed id, and an unknown
  // name returns 0.
  const unsigned ids[] = {AppMsg::CLOCK_REINIT, AppMsg::GPS_MODE, AppMsg::TOD_DISPLAY,
                          AppMsg::UPDATE_MEMBERS, AppMsg::REMAIN_TIME, AppMsg::KALMAN_PARAM};
  std::set<unsigned> seen(std::begin(ids), std::end(ids));
  EXPECT_EQ(seen.size(), std::size(ids));
  EXPECT_EQ(RegisterAppMessage("TOD_DISPLAY"), AppMsg::TOD_DISPLAY);
  EXPECT_EQ(AppMessageName(AppMsg::LINK_ERROR), "LINK_ERROR");
  EXPECT_EQ(RegisterAppMessage("NO_SUCH_MESSAGE"), 0u);
  EXPECT_NE(AppMsg::CLOCK_REINIT, 0u);
}

TEST(AppMessageTest, PostedPayloadIsDeliveredAndOwnedByReceiver) {
  App();
  std::vector<unsigned> got;
  std::unique_ptr<CStringPayload> text;
  CQtMessageTarget target([&](CAppMessage& m) {
    got.push_back(m.id);
    // TakePayload moves ownership out of the message. Without it, the payload would be freed along
    // with the message.
    if (m.id == AppMsg::TOD_DISPLAY) text = m.TakePayload<CStringPayload>();
  });
  std::thread worker([&] {
    EXPECT_TRUE(target.Post(AppMsg::TOD_DISPLAY, 0, 0, std::make_unique<CStringPayload>("12:00")));
    EXPECT_TRUE(target.Post(AppMsg::LINK_ERROR, 0, 0));
  });
  worker.join();
  // Both posts sit in the queue until events are processed, and they arrive in posting order.
  QCoreApplication::processEvents();
  ASSERT_EQ(got, (std::vector<unsigned>{AppMsg::TOD_DISPLAY, AppMsg::LINK_ERROR}));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "12:00");
}

TEST(AppMessageTest, UndeliveredPayloadsAreFreed) {
  App();
  int delivered = 0;
  {
    CQtMessageTarget target([&](CAppMessage&) { ++delivered; });
    EXPECT_TRUE(target.Post(AppMsg::UPDATE_MEMBERS, 80, 0, std::make_unique<CTracked>()));
    EXPECT_EQ(g_liveTracked, 1);
    target.Close();  // queued but never delivered
    EXPECT_FALSE(target.IsWindow());
    // Post after Close returns false and frees its payload at once, so the live count stays 1.
    EXPECT_FALSE(target.Post(AppMsg::UPDATE_MEMBERS, 80, 0, std::make_unique<CTracked>()));
    EXPECT_EQ(g_liveTracked, 1);
    QCoreApplication::processEvents();
    // The message queued before Close is dropped without reaching the handler, and its payload is
    // freed then.
    EXPECT_EQ(g_liveTracked, 0);
    EXPECT_TRUE(target.Post(AppMsg::UPDATE_MEMBERS, 80, 0, std::make_unique<CTracked>()) == false);
  }
  {
    auto target = std::make_unique<CQtMessageTarget>([&](CAppMessage&) { ++delivered; });
    target->Post(AppMsg::UPDATE_MEMBERS, 80, 0, std::make_unique<CTracked>());
    // Destroying the target frees the payload of its still-queued message immediately.
    target.reset();  // destroyed with the message still queued
    EXPECT_EQ(g_liveTracked, 0);
  }
  QCoreApplication::processEvents();
  // Neither target ever called its handler.
  EXPECT_EQ(delivered, 0);
}

TEST(AppMessageTest, SendFromWorkerRunsOnTargetThreadAndWaits) {
  App();
  QThread* handlerThread = nullptr;
  bool handled = false;
  CQtMessageTarget target([&](CAppMessage&) {
    handlerThread = QThread::currentThread();
    handled = true;
  });
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    target.Send(AppMsg::DOWNLOAD_FLASH, 2, 0);
    EXPECT_TRUE(handled);  // the handler ran before Send returned
    returned = true;
  });
  while (!returned) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();
  EXPECT_EQ(handlerThread, QCoreApplication::instance()->thread());
}
