#pragma once
// Growable ring of received bytes between the reader thread (Push) and the tick thread (Pop).
// Separate writer and reader locks; one element per byte; never refuses a byte: a push that fills
// the ring doubles it at once, and the first pop that finds it empty shrinks it back to 512.
//
// Lock order: the only nested acquisition that blocks is writer lock -> reader lock (the grow
// inside Push, and Count). The shrink inside Pop holds the reader lock and only *tries* the
// writer lock; when the pusher holds it, the shrink is left to a later empty pop.

#include <atomic>
#include <cstdint>
#include <mutex>

class CByteRing {
 public:
  explicit CByteRing(std::uint32_t capacity = 512);  // 0 is taken as 1
  ~CByteRing();
  CByteRing(const CByteRing&) = delete;
  CByteRing& operator=(const CByteRing&) = delete;

  int Push(int value);   // 1; 0 only when the ring could not grow for lack of memory (byte dropped)
  int Pop(int& value);   // 1 and the oldest element, or 0 when empty
  std::uint32_t Count(); // under both locks
  std::uint32_t Capacity();

 private:
  bool Grow(std::uint32_t extra);  // called with the writer lock held
  void Shrink();                   // called with the reader lock held, on an empty ring

  std::int32_t* m_items = nullptr;
  // Each index is written under its own side's lock and read by the other side without it.
  std::atomic<std::uint32_t> m_write{0};
  std::atomic<std::uint32_t> m_read{0};
  std::uint32_t m_capacity = 0;  // changed only with both locks held
  std::mutex m_writerLock;
  std::mutex m_readerLock;
};
