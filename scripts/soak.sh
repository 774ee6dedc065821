#!/usr/bin/env bash
# A long run of Calvoran's main window against the clock simulator with random faults (silence,
# a vanishing device, noise, bad frames, alarms, reboots), at the real pace. Prints the faults
# injected, link losses and recoveries, records written, resident memory and threads at start and
# end, and processor time per hour. Not part of CI.
#
#   scripts/soak.sh [MINUTES]        (default 30; CALVORAN_SOAK_SEED=N repeats a run's faults)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-30}"
build="${CALVORAN_SOAK_BUILD:-build}"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j2 --target test_e2e calvoran-clocksim
export QT_QPA_PLATFORM=offscreen
export CALVORAN_SOAK_SECONDS=$((minutes * 60))
exec "$build/tests/test_e2e" --gtest_filter='SoakTest.*'
