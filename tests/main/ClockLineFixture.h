#pragma once
// A main window whose port is a pseudo-terminal the test holds: the test reads what the window
// puts on the line and answers as the clock would, by posting the engine's messages.

#include <QTest>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/FrameCodec.h"
#include "link/TreatData.h"
#include "main/MainDialogTestFixture.h"
#include "platform/widgets/TemplateDialog.h"
#include "support/PtyPair.h"

class CClockLineFixture : public CMainDialogFixture {
 protected:
  using Bytes = std::vector<std::uint8_t>;

  // Opens the window on the line with the link up; what it sent so far is read away.
  void OpenOnClock(int clockType = 1) {
    m_profile.m_comPort = m_clock.SlavePath();
    m_profile.m_target = clockType;
    Open();
    Post(AppMsg::PUT_LED_DC_ON);
    Drain();
  }
  // Everything the window has sent since the last call: a marker is sent through its engine after
  // it and read back, so nothing sent late passes as silence. Without an engine, what comes
  // within a short wait.
  Bytes Drain() {
    CTreatData* engine = m_window ? m_window->Engine() : nullptr;
    if (engine == nullptr || !engine->HasPort())
      return m_clock.Receive(4096, std::chrono::milliseconds(100));
    static const std::string kMarker = "<end-of-drain>";
    engine->SendText(kMarker);
    std::string out;
    EXPECT_TRUE(ReceiveUntilMarker(m_clock.Master(), kMarker, out)) << "the marker never came";
    return Bytes(out.begin(), out.end());
  }
  // The clock's answer with `code`: a value report, or a record report when `record` is given.
  void Answer(std::uint8_t code, LParam value, const Bytes& record = {}) {
    std::unique_ptr<CPayload> payload;
    if (!record.empty()) payload = std::make_unique<CRecordPayload>(record);
    Post(AppMsg::UPDATE_MEMBERS, code, value, std::move(payload));
  }

  // Presses Return in a filled settings dialog. With `code` 0 the value is refused: the boxes,
  // nothing on the line, nothing pending, OK still enabled. Otherwise exactly that command goes
  // out, awaited once, and OK and Cancel wait for its end.
  void PressOk(CTemplateDialog& dialog, const std::vector<std::string>& boxes, std::uint8_t code,
               const Bytes& payload) {
    QTest::keyClick(&dialog, Qt::Key_Return);
    Pump();
    EXPECT_EQ(BoxTexts(), boxes);
    if (code == 0) {
      EXPECT_TRUE(Drain().empty());
      EXPECT_EQ(m_window->Pending(), CMainDialog::CPending{});
      EXPECT_TRUE(dialog.IsControlEnabled(1));
      return;
    }
    const Bytes expected = EncodeFrame(code, payload);
    EXPECT_EQ(m_clock.Receive(expected.size()), expected);
    EXPECT_EQ(m_window->Pending(), (CMainDialog::CPending{code, 0, 1, 3}));
    EXPECT_FALSE(dialog.IsControlEnabled(1));
    EXPECT_FALSE(dialog.IsControlEnabled(2));
  }

  CPtyPair m_clock;
};
