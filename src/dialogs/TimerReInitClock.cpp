#include "dialogs/TimerReInitClock.h"

#include "platform/AppMessage.h"

TimerReInitClock::~TimerReInitClock() { Stop(); }

void TimerReInitClock::Start(int periodMs, CMessageTarget& target) {
  if (IsRunning() || periodMs <= 0) return;
  m_target = &target;
  CTickThread::Start(periodMs);
}

void TimerReInitClock::Stop() { CTickThread::Stop(); }

// A target that has closed (its dialog is going away) gets nothing.
void TimerReInitClock::OnTick() {
  if (m_target && m_target->IsWindow()) m_target->Post(AppMsg::REMAIN_TIME, 0, 0);
}
