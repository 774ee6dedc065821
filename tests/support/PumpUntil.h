#pragma once
// Runs the Qt event loop until a condition holds, for tests that wait on a simulator or threads.

#include <QTest>

#include <chrono>
#include <functional>

// False when `limit` passed first. Between looks the loop sleeps a little, so the test leaves
// the processor to the program and the simulator.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  return QTest::qWaitFor(done, static_cast<int>(limit.count()));
}
