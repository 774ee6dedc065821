/*
 * Wraps each message in a custom Qt event posted to a receiver QObject on the creating thread. The
 * receiver hands the message back to Deliver(), which runs the handler only while m_open is set.
 * Send delivers directly on the receiver's thread and from any other thread blocks on a queued
 * invocation.
 */
#include "platform/QtMessageTarget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace {
// The event type is registered once during static initialisation, so it cannot clash with other
// event types.
const QEvent::Type kAppMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class CAppMessageEvent final : public QEvent {
 public:
  explicit CAppMessageEvent(CAppMessage m) : QEvent(kAppMessageEvent), msg(std::move(m)) {}
  CAppMessage msg;  // freed with the event when it is never delivered
};
}  // namespace

class CQtMessageTarget::CReceiver final : public QObject {
 public:
  explicit CReceiver(CQtMessageTarget* owner) : m_owner(owner) {}
  bool event(QEvent* e) override {
    if (e->type() != kAppMessageEvent) return QObject::event(e);
    // The message is passed by reference; any payload the handler does not take is freed with the
    // event.
    m_owner->Deliver(static_cast<CAppMessageEvent*>(e)->msg);
    return true;
  }

 private:
  CQtMessageTarget* m_owner;
};

CQtMessageTarget::CQtMessageTarget(Handler handler)
    : m_handler(std::move(handler)), m_receiver(std::make_unique<CReceiver>(this)) {}

CQtMessageTarget::~CQtMessageTarget() {
  Close();
  // Deleting the receiver discards every event still queued for it, payloads included.
  m_receiver.reset();
}

void CQtMessageTarget::Close() { m_open.store(false); }

void CQtMessageTarget::Deliver(CAppMessage& msg) {
  if (m_open.load() && m_handler) m_handler(msg);
}

bool CQtMessageTarget::Post(CAppMessage msg) {
  if (!m_open.load()) return false;
  QCoreApplication::postEvent(m_receiver.get(), new CAppMessageEvent(std::move(msg)));
  return true;
}

void CQtMessageTarget::Send(CAppMessage msg) {
  if (!m_open.load()) return;
  if (QThread::currentThread() == m_receiver->thread()) {
    Deliver(msg);
    return;
  }
  QMetaObject::invokeMethod(
      m_receiver.get(), [this, &msg] { Deliver(msg); }, Qt::BlockingQueuedConnection);
}
