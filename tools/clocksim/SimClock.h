#pragma once
// Time inside the simulator: microseconds on a steady timeline. Everything the clock does at a
// moment (time reports, boot, erase, silence, monitor delays, pacing) reads it from one CSimClock,
// so tests step a CFakeClock instead of sleeping.

#include <cstdint>

using SimTime = std::int64_t;  // microseconds

inline constexpr SimTime kMillisecond = 1000;
inline constexpr SimTime kSecond = 1000 * kMillisecond;
inline constexpr SimTime kNever = INT64_MAX;

class CSimClock {
 public:
  virtual ~CSimClock() = default;
  virtual SimTime Now() const = 0;
};

// The machine's steady clock.
class CSteadyClock final : public CSimClock {
 public:
  SimTime Now() const override;
};

// Stands still until told to move.
class CFakeClock final : public CSimClock {
 public:
  explicit CFakeClock(SimTime start = 0) : m_now(start) {}
  SimTime Now() const override { return m_now; }
  void Advance(SimTime delta) { m_now += delta; }
  void Set(SimTime now) { m_now = now; }

 private:
  SimTime m_now;
};
