// Closing: the End record and the log file, the profile copy handed back, termination signals
// taking the same road, and the clock left speaking text when the window goes.

#include <QKeyEvent>

#include <csignal>

#include "link/FrameCodec.h"
#include "support/PtyPair.h"
#include "main/MainDialogTestFixture.h"

namespace {
class MainDialogCloseTest : public CMainDialogFixture {
 protected:
  // Pumps until the window is hidden or a generous bound has passed.
  bool WaitHidden() {
    for (int i = 0; i < 200 && m_window->isVisible(); ++i) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return !m_window->isVisible();
  }
};

TEST_F(MainDialogCloseTest, ClosingWritesTheEndRecordEvenWithoutALink) {
  m_profile.m_password = "old";
  Open();
  m_window->close();
  EXPECT_FALSE(m_window->isVisible());
  EXPECT_TRUE(m_window->IsClosing());
  const std::string log = ReadBytes(m_profile.m_logFile);
  EXPECT_NE(log.find("Begin Calvoran"), std::string::npos);
  EXPECT_NE(log.find("End Calvoran\t\t \tClock A\t\r\n"), std::string::npos);
  EXPECT_EQ(m_window->Profile().m_logFile, m_profile.m_logFile);
  EXPECT_EQ(m_window->Profile().m_password, "old");

  // Messages still queued from the engine change nothing any more.
  Post(AppMsg::PUT_LED_DC_ON);
  EXPECT_EQ(m_window->AlarmLog().Count(), 2u);
  EXPECT_EQ(ReadBytes(m_profile.m_logFile), log);
}

TEST_F(MainDialogCloseTest, EscapeDoesNotCloseTheWindow) {
  Open();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(m_window.get(), &escape);
  Pump();
  EXPECT_TRUE(m_window->isVisible());
  EXPECT_FALSE(m_window->IsClosing());
}

TEST_F(MainDialogCloseTest, TerminationSignalRunsTheClosingSequence) {
  for (int signalNumber : {SIGTERM, SIGINT}) {
    m_window = std::make_unique<CMainDialog>(m_profile);  // signals caught by default
    m_window->show();
    Pump();
    ASSERT_EQ(std::raise(signalNumber), 0);
    ASSERT_TRUE(WaitHidden()) << signalNumber;
    const std::string log = ReadBytes(m_profile.m_logFile);
    EXPECT_EQ(log.rfind("End Calvoran"), log.size() - std::string("End Calvoran\t\t \tClock A\t\r\n").size())
        << signalNumber;
    m_window.reset();
  }
}

TEST_F(MainDialogCloseTest, TheClockIsToldFramesAtStartAndTextAtTheEnd) {
  CPtyPair clock;
  m_profile.m_comPort = clock.SlavePath();
  Open();
  const std::vector<std::uint8_t> frames = EncodeFrame(0x12, {0});
  EXPECT_EQ(clock.Receive(frames.size()), frames);

  m_window->close();
  m_window.reset();
  const std::vector<std::uint8_t> text = EncodeFrame(0x12, {1});
  EXPECT_EQ(clock.Receive(text.size()), text)
      << "the port must let written bytes reach the line before it purges on close";
}
}  // namespace
