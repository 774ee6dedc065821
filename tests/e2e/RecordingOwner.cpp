/*
 * Records each message the engine delivers, with any text or record payload it carries. Post
 * appends under the mutex and wakes waiters, while Seen copies the list so callers read it without
 * holding the lock.
 */
#include "RecordingOwner.h"

bool CRecordingOwner::Post(CAppMessage msg) {
  CSeen seen{msg.id, msg.wParam, msg.lParam, std::nullopt, std::nullopt};
  if (auto text = msg.TakePayload<CStringPayload>()) seen.text = text->text;
  if (auto record = msg.TakePayload<CRecordPayload>()) seen.record = record->bytes;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_seen.push_back(std::move(seen));
  }
  m_changed.notify_all();
  return true;
}

std::vector<CSeen> CRecordingOwner::Seen() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_seen;
}

std::vector<CSeen> CRecordingOwner::Seen(unsigned id) const {
  std::vector<CSeen> out;
  for (const CSeen& s : Seen()) {
    if (s.id == id) out.push_back(s);
  }
  return out;
}

bool CRecordingOwner::WaitFor(const std::function<bool(const std::vector<CSeen>&)>& done,
                              std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(m_lock);
  // The predicate runs under the lock once before any wait and again after each Post notifies, so
  // messages already recorded count at once.
  return m_changed.wait_for(lock, limit, [&] { return done(m_seen); });
}
