#pragma once
// Faults the simulated clock can be told to show, set from the command line or the control
// channel. Each counted fault hits the next N occasions, or every one until cleared.

#include <cstdint>
#include <map>
#include <optional>

#include "SimClock.h"

class CFaultCount {
 public:
  void Set(int count) { m_remaining = count; m_always = false; }
  void SetAlways() { m_always = true; }
  void Clear() { m_remaining = 0; m_always = false; }
  bool Active() const { return m_always || m_remaining > 0; }
  // True when this occasion is hit; uses one of the count.
  bool Take() {
    if (m_always) return true;
    if (m_remaining <= 0) return false;
    --m_remaining;
    return true;
  }

 private:
  int m_remaining = 0;
  bool m_always = false;
};

struct CRefusal {
  std::uint8_t error = 0;
  CFaultCount count;
};

struct CFaults {
  CFaultCount badChecksum;             // frames sent with a wrong checksum
  CFaultCount badLength;               // frames sent with one byte too many (and a good checksum)
  CFaultCount noWfWait;                // "wf" requests the monitor swallows
  int garbageBytes = 0;                // noise before every frame, never STX, ETX or DLE
  std::size_t burstBytes = 0;          // noise of any byte value, once, before the next frame
  bool burstDle = false;               // ... made of DLE pairs only (a DLE storm)
  SimTime slowMonitor = 0;             // added to every monitor answer
  std::map<std::uint8_t, CRefusal> refusals;   // command code -> error report
  std::map<std::uint8_t, CFaultCount> noAck;  // command codes applied but not acknowledged

  // The error a command is refused with this time, if any.
  std::optional<std::uint8_t> TakeRefusal(std::uint8_t code) {
    auto it = refusals.find(code);
    if (it == refusals.end() || !it->second.count.Take()) return std::nullopt;
    return it->second.error;
  }
  bool TakeNoAck(std::uint8_t code) {
    auto it = noAck.find(code);
    return it != noAck.end() && it->second.Take();
  }
  void Clear() { *this = CFaults{}; }
};
