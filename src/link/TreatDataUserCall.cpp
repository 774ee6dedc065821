/*
 * Runs the steps inline when there is no Qt application or the caller is already on its thread;
 * otherwise queues them to that thread and blocks on one atomic word until it holds this call's
 * ticket or the stop bit. Finish and Stop both notify that word.
 */
#include "link/TreatDataUserCall.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

bool CUserThreadCall::CState::Stopping() const { return (word.load() & kStopped) != 0; }

void CUserThreadCall::CState::Finish(std::uint32_t ticket) {
  std::uint32_t v = word.load();
  // Replaces only the ticket bits and keeps the stop bit, retrying if Stop sets it between the
  // load and the exchange.
  while (!word.compare_exchange_weak(v, (v & kStopped) | (ticket & kTicketMask))) {
  }
  word.notify_all();
}

bool CUserThreadCall::Stopping() const { return m_state->Stopping(); }

void CUserThreadCall::Stop() {
  m_state->word.fetch_or(kStopped);
  m_state->word.notify_all();
}

bool CUserThreadCall::Run(std::vector<Step> steps) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() == app->thread()) {
    for (Step& step : steps) {
      if (m_state->Stopping()) return false;
      step();
    }
    return !m_state->Stopping();
  }

  // Tickets wrap within the low 31 bits, so 0x7FFFFFFF is followed by 0 and never reaches the stop
  // bit.
  m_ticket = (m_ticket + 1) & kTicketMask;
  const std::uint32_t ticket = m_ticket;
  std::shared_ptr<CState> state = m_state;
  if (state->Stopping()) return false;
  // The queued call holds only the shared state: it may run after the engine is gone, and then
  // finds the stop bit set and does nothing.
  QMetaObject::invokeMethod(
      app,
      [state, ticket, steps = std::move(steps)]() mutable {
        for (Step& step : steps) {
          if (state->Stopping()) break;
          step();
        }
        state->Finish(ticket);
      },
      Qt::QueuedConnection);

  for (;;) {
    const std::uint32_t v = state->word.load();
    if (v & kStopped) return false;
    if ((v & kTicketMask) == ticket) return true;
    // Sleeps until the word changes, then checks again, since another ticket finishing also wakes
    // it.
    state->word.wait(v);
  }
}
