#pragma once
// A message target standing for a dialog's owner: it keeps the id and parameters of every message
// posted or sent to it, in order. Everything runs on the test's thread.

#include <utility>
#include <vector>

#include "platform/AppMessage.h"

class CPostedList final : public CMessageTarget {
 public:
  struct CPosted {
    unsigned id;
    WParam w;
    LParam l;
    bool operator==(const CPosted&) const = default;
  };

  bool Post(CAppMessage msg) override {
    posted.push_back({msg.id, msg.wParam, msg.lParam});
    return true;
  }
  void Send(CAppMessage msg) override { Post(std::move(msg)); }
  bool IsWindow() const override { return true; }
  using CMessageTarget::Post;
  using CMessageTarget::Send;

  std::vector<CPosted> posted;
};
