/*
 * Reads the machine's steady clock as microseconds since its epoch.
 */
#include "SimClock.h"

#include <chrono>

SimTime CSteadyClock::Now() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
