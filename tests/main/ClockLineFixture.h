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

// One command frame the window should put on the line.
struct CSentFrame {
  std::uint8_t code;
  std::vector<std::uint8_t> payload;
};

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

  // Presses Return in a filled settings dialog. With nothing `pending` the value is refused: the
  // boxes, nothing on the line, nothing pending, OK still enabled. Otherwise exactly the `sent`
  // frames go out (none: the line stays quiet), the command is `pending`, and OK and Cancel wait
  // for its end.
  void PressOk(CTemplateDialog& dialog, const std::vector<std::string>& boxes,
               const std::vector<CSentFrame>& sent, const CMainDialog::CPending& pending) {
    QTest::keyClick(&dialog, Qt::Key_Return);
    Pump();
    EXPECT_EQ(BoxTexts(), boxes);
    if (pending == CMainDialog::CPending{}) {
      EXPECT_TRUE(Drain().empty());
      EXPECT_EQ(m_window->Pending(), CMainDialog::CPending{});
      EXPECT_TRUE(dialog.IsControlEnabled(1));
      return;
    }
    Bytes expected;
    for (const CSentFrame& s : sent) {
      const Bytes frame = EncodeFrame(s.code, s.payload);
      expected.insert(expected.end(), frame.begin(), frame.end());
    }
    EXPECT_EQ(expected.empty() ? Drain() : m_clock.Receive(expected.size()), expected);
    EXPECT_EQ(m_window->Pending(), pending);
    EXPECT_FALSE(dialog.IsControlEnabled(1));
    EXPECT_FALSE(dialog.IsControlEnabled(2));
  }
  // One command: with `code` 0 the value is refused, otherwise that frame goes out, awaited once.
  void PressOk(CTemplateDialog& dialog, const std::vector<std::string>& boxes, std::uint8_t code,
               const Bytes& payload) {
    if (code == 0) {
      PressOk(dialog, boxes, std::vector<CSentFrame>{}, CMainDialog::CPending{});
      return;
    }
    PressOk(dialog, boxes, {{code, payload}}, {code, 0, 1, 3});
  }

  CPtyPair m_clock;
};
