#pragma once
// A main window whose port is a pseudo-terminal the test holds: the test reads what the window
// puts on the line and answers as the clock would, by posting the engine's messages.

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "support/PtyPair.h"
#include "main/MainDialogTestFixture.h"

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
  // Everything the window has sent since the last call. Frames are written as the window handles
  // its messages, so a short wait finds them all.
  Bytes Drain() { return m_clock.Receive(4096, std::chrono::milliseconds(100)); }
  // The clock's answer with `code`: a value report, or a record report when `record` is given.
  void Answer(std::uint8_t code, LParam value, const Bytes& record = {}) {
    std::unique_ptr<CPayload> payload;
    if (!record.empty()) payload = std::make_unique<CRecordPayload>(record);
    Post(AppMsg::UPDATE_MEMBERS, code, value, std::move(payload));
  }

  CPtyPair m_clock;
};
