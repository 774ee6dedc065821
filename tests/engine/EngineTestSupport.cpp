/*
 * Test doubles shared by the engine tests: a recording target that stands in for the main window,
 * a clock played on the master side of a pseudo-terminal, and CFields, which writes each field
 * twice. The copy in m_wire is in wire order, for the line, and the copy in m_host is in host
 * order, for the record the decoder should produce. Tests feed the wire bytes to the engine and
 * compare what the target recorded with the host bytes. Helpers build whole frames, concatenations
 * and zero runs.
 */
#include "EngineTestSupport.h"

#include <poll.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "link/FrameCodec.h"
#include "support/PtyPair.h"

// The static QCoreApplication is built on the first call only and lives until the program exits.
// argc and argv are static because Qt needs them to stay valid for the application's whole life.
void EnsureTestApplication() {
  static int argc = 1;
  static char name[] = "test_engine";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

// A closed target refuses the post and records nothing, as a window that is gone would.
bool CRecordingTarget::Post(CAppMessage msg) {
  if (!m_open.load()) return false;
  Record(msg, false);
  return true;
}

// If the m_onSend hook is set, it sees the message before the message is recorded with sent =
// true. A closed target drops the message without calling the hook.
void CRecordingTarget::Send(CAppMessage msg) {
  if (!m_open.load()) return;
  if (m_onSend) m_onSend(msg);
  Record(msg, true);
}

// Notes the delivering thread and copies any text or record payload into the entry. The lock
// covers only the append, and waiters are woken after it is released.
void CRecordingTarget::Record(CAppMessage& msg, bool sent) {
  CRecorded r;
  r.id = msg.id;
  r.w = msg.wParam;
  r.l = msg.lParam;
  r.sent = sent;
  r.thread = std::this_thread::get_id();
  if (auto s = msg.TakePayload<CStringPayload>()) {
    r.hasText = true;
    r.text = s->text;
  }
  if (auto b = msg.TakePayload<CRecordPayload>()) {
    r.hasRecord = true;
    r.record = b->bytes;
  }
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_messages.push_back(std::move(r));
  }
  m_changed.notify_all();
}

// Returns a copy taken under the lock, so a caller can inspect it while messages keep arriving.
std::vector<CRecorded> CRecordingTarget::Messages() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_messages;
}

// Filters that copy by id. Entries are moved out of the temporary copy, never out of the stored
// list.
std::vector<CRecorded> CRecordingTarget::Messages(unsigned id) const {
  std::vector<CRecorded> out;
  for (CRecorded& r : Messages()) {
    if (r.id == id) out.push_back(std::move(r));
  }
  return out;
}

void CRecordingTarget::Clear() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_messages.clear();
}

// The predicate is checked under the lock at once and again after each new record. A false result
// means it still failed when `limit` ran out.
bool CRecordingTarget::WaitUntil(const std::function<bool(const std::vector<CRecorded>&)>& done,
                                 std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(m_lock);
  return m_changed.wait_for(lock, limit, [&] { return done(m_messages); });
}

CPtyClock::CPtyClock() {
  if (!m_pty.Open()) throw std::runtime_error("no pseudo-terminal");
}

// After a partial write, writing resumes where it stopped, yielding whenever the pseudo-terminal
// takes nothing, for at most 5 s in all.
void CPtyClock::Write(const Bytes& bytes) {
  std::size_t done = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (done < bytes.size() && std::chrono::steady_clock::now() < limit) {
    const int n = m_pty.Write(bytes.data() + done, static_cast<int>(bytes.size() - done));
    if (n > 0) done += static_cast<std::size_t>(n);
    else std::this_thread::yield();
  }
}

// Each pass waits up to 20 ms for input, then reads no more than is still missing, so the result
// never exceeds `count`. It can be shorter if `limit` passes first.
Bytes CPtyClock::Read(std::size_t count, std::chrono::milliseconds limit) {
  Bytes out;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (out.size() < count && std::chrono::steady_clock::now() < end) {
    pollfd p{m_pty.MasterFd(), POLLIN, 0};
    ::poll(&p, 1, 20);
    std::uint8_t buffer[512];
    const int n = m_pty.Read(buffer, static_cast<int>(std::min<std::size_t>(sizeof buffer, count - out.size())));
    if (n > 0) out.insert(out.end(), buffer, buffer + n);
  }
  return out;
}

// The marker goes out through the engine's own text path after `send` has run. Bytes ahead of it
// on the master side are therefore exactly what `send` wrote.
Bytes CPtyClock::Capture(const std::function<void()>& send,
                         const std::function<void(const std::string&)>& mark) {
  static const std::string kMarker = "<end-of-capture>";
  send();
  mark(kMarker);
  std::string out;
  if (!ReceiveUntilMarker(m_pty.MasterFd(), kMarker, out))
    throw std::runtime_error("the capture marker never came");
  return Bytes(out.begin(), out.end());
}

Bytes ClockFrame(std::uint8_t code, const Bytes& payload) { return EncodeFrame(code, payload); }

// For example, I32(0x01020304) adds 01 02 03 04 to m_wire and the value's native bytes to m_host.
// Floats and doubles are split through their bit patterns in the same way.
template <class T>
CFields& CFields::Number(T v) {
  std::uint8_t host[sizeof(T)];
  std::memcpy(host, &v, sizeof(T));
  m_host.insert(m_host.end(), host, host + sizeof(T));
  // Wire order: most significant byte first, whatever the host.
  std::uint64_t bits = 0;
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&bits, &v, 8);
  } else if constexpr (sizeof(T) == 4) {
    std::uint32_t b;
    std::memcpy(&b, &v, 4);
    bits = b;
  } else {
    std::uint16_t b;
    std::memcpy(&b, &v, 2);
    bits = b;
  }
  for (int i = static_cast<int>(sizeof(T)) - 1; i >= 0; --i) {
    m_wire.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  return *this;
}

CFields& CFields::U8(std::uint8_t v) {
  m_wire.push_back(v);
  m_host.push_back(v);
  return *this;
}
CFields& CFields::I16(std::int16_t v) { return Number(v); }
CFields& CFields::I32(std::int32_t v) { return Number(v); }
CFields& CFields::F32(float v) { return Number(v); }
CFields& CFields::F64(double v) { return Number(v); }
CFields& CFields::Raw(const Bytes& b) {
  m_wire.insert(m_wire.end(), b.begin(), b.end());
  m_host.insert(m_host.end(), b.begin(), b.end());
  return *this;
}
// The wire side gets the bytes as given, while the host side gets the same number of zeros. This
// models fields the decoder is expected to leave unfilled.
CFields& CFields::Unfilled(const Bytes& wireBytes) {
  m_wire.insert(m_wire.end(), wireBytes.begin(), wireBytes.end());
  m_host.insert(m_host.end(), wireBytes.size(), 0);
  return *this;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Zeros(std::size_t n) { return Bytes(n, 0); }

#if defined(__SANITIZE_THREAD__)
// Qt is not built with ThreadSanitizer: the hand-over through its event queue (a lock inside the
// library) is invisible to it, so whatever a queued call carries from a worker to the
// user-interface thread would be reported as unsynchronised.
extern "C" const char* __tsan_default_suppressions() { return "race:libQt6Core.so\n"; }
#endif
