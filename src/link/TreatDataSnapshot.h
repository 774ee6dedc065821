#pragma once
// A small record written by the tick thread and read by the user-interface thread without a lock
// (the last time of day, the last status report). The bytes live in atomic words; a sequence
// number, odd while a write is under way, makes a reader that overlapped a write read again, so a
// reader always gets the fields of one single report. One writer at a time.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

template <std::size_t N>
class CAtomicRecord {
 public:
  void Store(const std::uint8_t* bytes) {
    // Sequentially consistent throughout: simple to reason about, and the records are small and
    // written about once a second.
    const std::uint32_t s = m_sequence.load();
    m_sequence.store(s + 1);
    for (std::size_t w = 0; w < kWords; ++w) {
      std::uint32_t word = 0;
      for (std::size_t b = 0; b < 4 && w * 4 + b < N; ++b) {
        word |= static_cast<std::uint32_t>(bytes[w * 4 + b]) << (8 * b);
      }
      m_words[w].store(word);
    }
    m_sequence.store(s + 2);
  }

  std::array<std::uint8_t, N> Load() const {
    std::array<std::uint8_t, N> out{};
    for (;;) {
      const std::uint32_t before = m_sequence.load();
      if (before & 1u) {
        std::this_thread::yield();
        continue;
      }
      for (std::size_t w = 0; w < kWords; ++w) {
        const std::uint32_t word = m_words[w].load();
        for (std::size_t b = 0; b < 4 && w * 4 + b < N; ++b) {
          out[w * 4 + b] = static_cast<std::uint8_t>(word >> (8 * b));
        }
      }
      if (m_sequence.load() == before) return out;
    }
  }

 private:
  static constexpr std::size_t kWords = (N + 3) / 4;
  std::array<std::atomic<std::uint32_t>, kWords> m_words{};
  std::atomic<std::uint32_t> m_sequence{0};
};
