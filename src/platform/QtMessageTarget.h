#pragma once
// A message target that delivers on the Qt thread that created it (the user-interface thread in
// the program). Posts from any thread are queued as Qt events; a message still queued when the
// target is closed or destroyed is freed with its payload, never delivered.

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

#include "platform/AppMessage.h"

class CQtMessageTarget : public CMessageTarget {
 public:
  using Handler = std::function<void(CAppMessage&)>;
  explicit CQtMessageTarget(Handler handler);
  ~CQtMessageTarget() override;
  CQtMessageTarget(const CQtMessageTarget&) = delete;
  CQtMessageTarget& operator=(const CQtMessageTarget&) = delete;

  // From now on IsWindow() is false, posts fail and queued messages are dropped.
  void Close();

  bool Post(CAppMessage msg) override;
  void Send(CAppMessage msg) override;
  bool IsWindow() const override { return m_open.load(); }
  using CMessageTarget::Post;
  using CMessageTarget::Send;

 private:
  class CReceiver;
  void Deliver(CAppMessage& msg);

  Handler m_handler;
  std::atomic<bool> m_open{true};
  std::unique_ptr<QObject> m_receiver;
};
