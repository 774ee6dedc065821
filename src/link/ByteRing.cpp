#include "link/ByteRing.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

namespace {

// A grown ring returns to this size once a reader finds it empty.
constexpr std::uint32_t kRestCapacity = 512;

std::int32_t* Allocate(std::uint64_t count) {
  if (count == 0 || count > std::numeric_limits<std::uint32_t>::max()) {
    return nullptr;
  }
  return new (std::nothrow) std::int32_t[count];
}

}  // namespace

CByteRing::CByteRing(std::uint32_t capacity) {
  if (capacity == 0) {
    capacity = 1;
  }
  m_items = Allocate(capacity);
  m_capacity = m_items != nullptr ? capacity : 0;
}

CByteRing::~CByteRing() { delete[] m_items; }

int CByteRing::Push(int value) {
  std::lock_guard<std::mutex> lock(m_writerLock);
  if (m_items == nullptr) {
    return 0;
  }
  const std::uint32_t w = m_write.load(std::memory_order_relaxed);
  m_items[w] = value;
  const std::uint32_t next = w + 1 == m_capacity ? 0 : w + 1;
  if (next == m_read.load(std::memory_order_acquire)) {
    // This byte filled the last free element. The write index is not advanced onto the read
    // index (that would read as empty); the grow publishes the new indexes instead.
    return Grow(m_capacity) ? 1 : 0;
  }
  m_write.store(next, std::memory_order_release);
  return 1;
}

bool CByteRing::Grow(std::uint32_t extra) {
  const std::uint32_t old = m_capacity;
  std::int32_t* items = Allocate(std::uint64_t{old} + extra);
  if (items == nullptr) {
    // Out of memory: the newest byte is dropped and the ring keeps what it held.
    return false;
  }
  std::int32_t* previous = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_readerLock);
    // The ring was full when the push looked, but the reader may have taken elements since:
    // what is live runs from the read index up to and including the element just stored at
    // the (not yet advanced) write index.
    const std::uint32_t r = m_read.load(std::memory_order_relaxed);
    const std::uint32_t w = m_write.load(std::memory_order_relaxed);
    const std::uint32_t live = (w + old - r) % old + 1;
    const std::uint32_t firstPart = std::min(live, old - r);
    std::copy(m_items + r, m_items + r + firstPart, items);
    std::copy(m_items, m_items + (live - firstPart), items + firstPart);
    previous = m_items;
    m_items = items;
    m_capacity = old + extra;
    m_read.store(0, std::memory_order_relaxed);
    m_write.store(live, std::memory_order_release);
  }
  delete[] previous;
  return true;
}

int CByteRing::Pop(int& value) {
  std::lock_guard<std::mutex> lock(m_readerLock);
  const std::uint32_t r = m_read.load(std::memory_order_relaxed);
  if (r == m_write.load(std::memory_order_acquire)) {
    if (m_capacity > kRestCapacity) {
      Shrink();
    }
    return 0;
  }
  value = m_items[r];
  m_read.store(r + 1 == m_capacity ? 0 : r + 1, std::memory_order_release);
  return 1;
}

void CByteRing::Shrink() {
  // Blocking here could deadlock against a grow (writer lock held, waiting for ours); a busy
  // pusher means the ring is not staying empty anyway, so the shrink waits for a later pop.
  std::unique_lock<std::mutex> writer(m_writerLock, std::try_to_lock);
  if (!writer.owns_lock()) {
    return;
  }
  if (m_read.load(std::memory_order_relaxed) != m_write.load(std::memory_order_relaxed)) {
    return;
  }
  std::int32_t* items = Allocate(kRestCapacity);
  if (items == nullptr) {
    return;
  }
  delete[] m_items;
  m_items = items;
  m_capacity = kRestCapacity;
  m_read.store(0, std::memory_order_relaxed);
  m_write.store(0, std::memory_order_relaxed);
}

std::uint32_t CByteRing::Count() {
  std::lock_guard<std::mutex> writer(m_writerLock);
  std::lock_guard<std::mutex> reader(m_readerLock);
  const std::uint32_t w = m_write.load(std::memory_order_relaxed);
  const std::uint32_t r = m_read.load(std::memory_order_relaxed);
  return w >= r ? w - r : m_capacity - r + w;
}

std::uint32_t CByteRing::Capacity() {
  std::lock_guard<std::mutex> reader(m_readerLock);
  return m_capacity;
}
