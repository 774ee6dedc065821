#pragma once
// Test doubles around the protocol engine: a recording message target, an owner, a clock played
// on the master side of a pseudo-terminal, and byte builders for wire and host records.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/EngineOwner.h"
#include "platform/AppMessage.h"
#include "platform/PseudoTerminal.h"

using Bytes = std::vector<std::uint8_t>;

// The Qt application of the test program, created once on the main (test) thread, which is then
// the user-interface thread the engine hops to.
void EnsureTestApplication();

struct CRecorded {
  unsigned id = 0;
  WParam w = 0;
  LParam l = 0;
  bool sent = false;  // Send rather than Post
  bool hasText = false;  // a string came with the message
  std::string text;
  bool hasRecord = false;  // a record came with the message
  Bytes record;
  std::thread::id thread;
};

class CRecordingTarget final : public CMessageTarget {
 public:
  bool Post(CAppMessage msg) override;
  void Send(CAppMessage msg) override;
  bool IsWindow() const override { return m_open.load(); }
  using CMessageTarget::Post;
  using CMessageTarget::Send;

  void SetOpen(bool open) { m_open.store(open); }
  // Runs on the sending thread before a Send is recorded (what a handler would do).
  void OnSend(std::function<void(const CAppMessage&)> hook) { m_onSend = std::move(hook); }

  std::vector<CRecorded> Messages() const;
  std::vector<CRecorded> Messages(unsigned id) const;
  void Clear();
  // Waits until `done` holds for the recorded messages; false after `limit`.
  bool WaitUntil(const std::function<bool(const std::vector<CRecorded>&)>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

 private:
  void Record(CAppMessage& msg, bool sent);

  mutable std::mutex m_lock;
  mutable std::condition_variable m_changed;
  std::vector<CRecorded> m_messages;
  std::atomic<bool> m_open{true};
  std::function<void(const CAppMessage&)> m_onSend;
};

class CFakeOwner final : public CEngineOwner {
 public:
  explicit CFakeOwner(std::string port = "/dev/calvoran-no-such-port") { m_line.port = port; }
  CMessageTarget& Target() override { return target; }
  bool IsClosing() const override { return closing.load(); }
  bool ShowDate() const override { return showDate.load(); }
  bool ShowHour() const override { return showHour.load(); }
  CLineSettings LineSettings() const override { return m_line; }
  void StorePortName(const std::string& port) override {
    m_line.port = port;
    stored.push_back(port);
  }

  CRecordingTarget target;
  std::atomic<bool> closing{false};
  std::atomic<bool> showDate{true};
  std::atomic<bool> showHour{true};
  std::vector<std::string> stored;

 private:
  CLineSettings m_line;
};

// The clock's side of the line.
class CPtyClock {
 public:
  CPtyClock();
  const std::string& Path() const { return m_pty.SlavePath(); }
  void Write(const Bytes& bytes);
  // Everything the program wrote up to the marker it is told to send next: `send` runs, then
  // the marker is written through `mark`, and the bytes before the marker come back. Writes that
  // send nothing thus show as an empty result without any waiting on silence.
  Bytes Capture(const std::function<void()>& send, const std::function<void(const std::string&)>& mark);
  // Reads until `count` bytes came or the limit passed.
  Bytes Read(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5));

 private:
  CPseudoTerminal m_pty;
};

// A frame as the clock sends it.
Bytes ClockFrame(std::uint8_t code, const Bytes& payload);

// Fields written once in wire order (big-endian) and once in host order, from one list.
class CFields {
 public:
  CFields& U8(std::uint8_t v);
  CFields& I16(std::int16_t v);
  CFields& I32(std::int32_t v);
  CFields& F32(float v);
  CFields& F64(double v);
  CFields& Raw(const Bytes& b);
  // Bytes the clock sends but the record leaves unfilled: zero on the host side.
  CFields& Unfilled(const Bytes& wireBytes);
  const Bytes& Wire() const { return m_wire; }
  const Bytes& Host() const { return m_host; }

 private:
  template <class T>
  CFields& Number(T v);
  Bytes m_wire;
  Bytes m_host;
};

Bytes Concat(std::initializer_list<Bytes> parts);
Bytes Zeros(std::size_t n);
