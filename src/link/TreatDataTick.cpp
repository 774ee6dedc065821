// One tick of the engine: frames and link supervision in frame mode; in text mode the monitor's
// answers during a flash download and the watchdogs that run while none comes.

#include <initializer_list>
#include <string>

#include "link/Frame.h"
#include "link/TreatData.h"
#include "platform/Prompts.h"
#include "res/StringTable.h"

namespace {
constexpr std::uint32_t kSilentTicksForLoss = 50;
constexpr int kAnswerLimit = 100;  // idle ticks waiting for "=>", "WF WAIT", "WF DONE"
constexpr int kEraseLimit = 1200;  // idle ticks waiting for "EF DONE"
// Text that matched nothing is kept for the next chunk; only the newest bytes are kept, so a
// clock that talks on without a known answer cannot make the engine grow without end.
constexpr std::size_t kTextLimit = 64 * 1024;

bool Contains(const std::string& text, const char* what) {
  return text.find(what) != std::string::npos;
}
}  // namespace

void CTreatData::OnTick() {
  // Read twice: a switch to text mode during the frame part is handled by this same tick.
  if (m_textMode.load() == 0) FrameTick();
  if (m_textMode.load() == 1) TextTick();
  ReopenTick();
}

void CTreatData::FrameTick() {
  m_splitter.Extract(m_receiveRing);
  // Any frame counts, even one that fails its check below.
  if (m_splitter.HasFrames()) {
    if (m_silence >= kSilentTicksForLoss) PostToOwner(AppMsg::PUT_LED_DC_ON, 0, 0);
    m_silence = 0;
    m_anyFrame = true;
  } else if (m_silence != UINT32_MAX) {
    ++m_silence;
  }
  // Equal, not above: a clock silent since start-up (counter from 50) is never reported here.
  if (m_silence == kSilentTicksForLoss) LinkLost();
  // A clock that never answered (nothing wired, wrong port): the link was never up, so no loss
  // is reported, but after the same 5 s the time box says so.
  if (!m_anyFrame && m_ticksBeforeFrame < kSilentTicksForLoss &&
      ++m_ticksBeforeFrame == kSilentTicksForLoss) {
    ShowNotResponding();
  }

  for (const CRawFrame& raw : m_splitter.Frames()) {
    if (m_owner == nullptr || m_owner->IsClosing()) continue;
    CFrame frame;
    frame.Parse(raw.data);
    if (frame.IsValid()) Decode(frame.Code(), frame.Payload().data(), frame.Payload().size());
  }
}

void CTreatData::LinkLost() {
  if (m_owner == nullptr) return;
  ShowNotResponding();
  if (m_owner->Target().IsWindow()) m_owner->Target().Post(AppMsg::LINK_ERROR, 0, 0);
}

void CTreatData::ShowNotResponding() {
  if (m_owner == nullptr) return;
  CMessageTarget& target = m_owner->Target();
  if (target.IsWindow()) {
    target.Post(AppMsg::TOD_DISPLAY, 0, 0,
                std::make_unique<CStringPayload>(std::string(LoadString(kStrClockNotResponding))));
  }
}

void CTreatData::TextTick() {
  std::string chunk;
  int value = 0;
  while (m_receiveRing.Pop(value)) chunk.push_back(static_cast<char>(value & 0xFF));
  if (chunk.empty()) {
    IdleTick();
  } else {
    RecogniseText(chunk);
  }
}

void CTreatData::RecogniseText(const std::string& chunk) {
  m_text += chunk;
  // In this order; a match empties the accumulator, so at most one answer per chunk.
  if (Contains(m_text, "MM") && Contains(m_text, "?") && m_promptAwaited.load() == 0) {
    // The whole answer, not only this tick's piece: the start address at its end may have come
    // in an earlier tick.
    PostToOwner(AppMsg::DOWNLOAD_FLASH, 0, 5, std::make_unique<CStringPayload>(m_text));
    m_text.clear();
  } else if (Contains(m_text, "AP DONE")) {
    PostToOwner(AppMsg::DOWNLOAD_FLASH, 1, 4);
    m_text.clear();
  } else if (Contains(m_text, "WF DONE")) {
    m_wfDoneCounter.store(-1);
    PostToOwner(AppMsg::DOWNLOAD_FLASH, 2, 3);
    m_text.clear();
  } else if (Contains(m_text, "WF WAIT")) {
    m_wfWaitCounter.store(-1);
    PostToOwner(AppMsg::DOWNLOAD_FLASH, 1, 3);
    m_text.clear();
  } else if (Contains(m_text, "EF DONE")) {
    m_efDoneCounter.store(-1);
    PostToOwner(AppMsg::DOWNLOAD_FLASH, 1, 2);
    m_text.clear();
  } else if (m_promptAwaited.load() == 1 && Contains(m_text, "=>") && m_text.size() > 1) {
    m_promptCounter.store(-1);
    PostToOwner(AppMsg::DOWNLOAD_FLASH, 0, 1);
    m_promptAwaited.store(0);
    m_text.clear();
  } else if (m_text.size() > kTextLimit) {
    m_text.erase(0, m_text.size() - kTextLimit);
  }
}

bool CTreatData::AdvanceWatchdog(std::atomic<int>& counter, int limit) {
  int value = counter.load();
  if (value < 0) return false;
  if (value == limit) return true;
  // Armed or disarmed meanwhile by the user-interface thread: its value stands.
  counter.compare_exchange_strong(value, value + 1);
  return false;
}

void CTreatData::DisarmDownloadWatchdogs() {
  for (std::atomic<int>* counter : {&m_promptCounter, &m_wfWaitCounter, &m_wfDoneCounter,
                                    &m_efDoneCounter})
    counter->store(-1);
  m_promptAwaited.store(0);
}

void CTreatData::IdleTick() {
  // A write watchdog acts once: it is disarmed before its failure runs, so a handler that does
  // not end the download cannot bring the box back on every idle tick.
  const bool doneLate = AdvanceWatchdog(m_wfDoneCounter, kAnswerLimit);
  const bool waitLate = AdvanceWatchdog(m_wfWaitCounter, kAnswerLimit);
  if (doneLate || waitLate) {
    int limit = kAnswerLimit;
    m_wfDoneCounter.compare_exchange_strong(limit, -1);
    limit = kAnswerLimit;
    m_wfWaitCounter.compare_exchange_strong(limit, -1);
    DownloadTimedOut();
  }
  if (AdvanceWatchdog(m_promptCounter, kAnswerLimit)) {
    DisarmDownloadWatchdogs();  // before the prompt nothing else is armed
    PostToOwner(AppMsg::DOWNLOAD_FLASH, 0, 0);
  }
  if (AdvanceWatchdog(m_efDoneCounter, kEraseLimit)) {
    m_efDoneCounter.store(-1);
    PostToOwner(AppMsg::DOWNLOAD_FLASH, 1, 2);  // as if "EF DONE" had come
  }
}

void CTreatData::DownloadTimedOut() {
  if (m_owner == nullptr) return;
  CMessageTarget* target = &m_owner->Target();
  // On the user-interface thread and in this order: the box, then the handler of
  // DOWNLOAD_FLASH (2, 0) has run; only then the link is reported lost.
  const bool handled = m_userCall.Run({
      [] { MessageBoxOf(kStrDownloadFailedRetry); },
      [target] { target->Send(AppMsg::DOWNLOAD_FLASH, 2, 0); },
  });
  if (!handled) return;
  LinkLost();
  // Reported lost here, so counted as lost: the first frame after it reports the link back,
  // however soon it comes.
  m_silence = kSilentTicksForLoss;
}
