#!/usr/bin/env bash
# The test command: installs what is missing, builds and runs every test.
#   scripts/test.sh           the full suite: main build, then ASan+UBSan and TSan builds, and a
#                             bounded fuzzing run of every fuzz target
#   scripts/test.sh --quick   the main build's tests only
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
[ "${1:-}" = "--quick" ] && quick=1
jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

scripts/install-deps.sh

build() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALVORAN_WERROR=$werror "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

echo "== main build"
build build
(cd build && ctest --output-on-failure -j "$jobs" --timeout 120)
[ $quick -eq 1 ] && exit 0

echo "== AddressSanitizer + UndefinedBehaviorSanitizer, tests without widgets"
build build-asan -DCALVORAN_WITH_UI=OFF -DCALVORAN_SANITIZE=address,undefined
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs" --timeout 180 -L unit)

echo "== ThreadSanitizer, threaded link tests"
build build-tsan -DCALVORAN_WITH_UI=OFF -DCALVORAN_SANITIZE=thread
(cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs" --timeout 180 -L unit -R '(^|/)(ByteRing|SerialPort|SerialDevice|Engine)')

if [ -d fuzz ] && ls fuzz/*.cpp >/dev/null 2>&1; then
  echo "== fuzz targets, 20 s each"
  CC=clang CXX=clang++ build build-fuzz -DCALVORAN_WITH_UI=OFF -DCALVORAN_FUZZ=ON
  for f in build-fuzz/fuzz/fuzz_*; do
    [ -f "$f" ] && [ -x "$f" ] || continue
    name=$(basename "$f")
    mkdir -p "build-fuzz/corpus/$name"
    seeds=""
    [ -d "fuzz/seeds/${name#fuzz_}" ] && seeds="fuzz/seeds/${name#fuzz_}"
    "$f" -max_total_time=20 -rss_limit_mb=2048 "build-fuzz/corpus/$name" $seeds 2>&1 | tail -n 2
  done
fi
echo "== all tests passed"
