#pragma once
// The main window as the protocol engine sees it, reduced to what a test watches: every posted
// or sent message recorded with its text or record, and a profile line pointing at a device.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "link/EngineOwner.h"
#include "platform/AppMessage.h"

struct CSeen {
  unsigned id = 0;
  WParam w = 0;
  LParam l = 0;
  std::optional<std::string> text;
  std::optional<std::vector<std::uint8_t>> record;
};

class CRecordingOwner final : public CEngineOwner, public CMessageTarget {
 public:
  explicit CRecordingOwner(std::string port) { m_line.port = std::move(port); }

  // The engine's owner.
  CMessageTarget& Target() override { return *this; }
  bool IsClosing() const override { return false; }
  bool ShowDate() const override { return true; }
  bool ShowHour() const override { return true; }
  CLineSettings LineSettings() const override { return m_line; }
  void StorePortName(const std::string& port) override { m_line.port = port; }

  // The main window's handle.
  bool Post(CAppMessage msg) override;
  void Send(CAppMessage msg) override { Post(std::move(msg)); }
  bool IsWindow() const override { return true; }
  using CMessageTarget::Post;
  using CMessageTarget::Send;

  std::vector<CSeen> Seen() const;
  std::vector<CSeen> Seen(unsigned id) const;
  // Waits until `done` holds for everything seen; false after `limit`.
  bool WaitFor(const std::function<bool(const std::vector<CSeen>&)>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

 private:
  CLineSettings m_line;
  mutable std::mutex m_lock;
  mutable std::condition_variable m_changed;
  std::vector<CSeen> m_seen;
};
