#pragma once
// Growable ring of received bytes between the reader thread (Push) and the tick thread (Pop).
// Separate writer and reader locks; one element per byte; never refuses a byte: a push that fills
// the ring doubles it at once, and the first pop that finds it empty shrinks it back to 512.

#include <cstdint>
#include <mutex>

class CByteRing {
 public:
  explicit CByteRing(std::uint32_t capacity = 512);  // 0 is taken as 1
  ~CByteRing();
  CByteRing(const CByteRing&) = delete;
  CByteRing& operator=(const CByteRing&) = delete;

  int Push(int value);   // always 1
  int Pop(int& value);   // 1 and the oldest element, or 0 when empty
  std::uint32_t Count(); // under both locks
  std::uint32_t Capacity();

 private:
  void Grow(std::uint32_t extra);  // called with the writer lock held

  std::int32_t* m_items = nullptr;
  std::uint32_t m_write = 0;
  std::uint32_t m_read = 0;
  std::uint32_t m_capacity = 0;
  std::mutex m_writerLock;
  std::mutex m_readerLock;
};
