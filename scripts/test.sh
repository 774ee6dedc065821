#!/usr/bin/env bash
# The test command: installs what is missing, builds and runs every test.
#   scripts/test.sh           the full suite: main build, then an ASan+UBSan build (tests without
#                             widgets and a bounded run of every fuzz target) and a TSan build
#   scripts/test.sh --quick   the main build's tests only
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
[ "${1:-}" = "--quick" ] && quick=1
jobs=$(nproc)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

scripts/install-deps.sh

build() { # dir, cmake args... [--target names...]
  local dir=$1; shift
  local args=() targets=()
  while (($#)); do
    if [ "$1" = "--target" ]; then shift; targets=("$@"); break; fi
    args+=("$1"); shift
  done
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALVORAN_WERROR=$werror "${args[@]}" >/dev/null
  if ((${#targets[@]})); then
    cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
  else
    cmake --build "$dir" -j "$jobs"
  fi
}

echo "== main build"
build build
(cd build && ctest --output-on-failure -j "$jobs" --timeout 120)
[ $quick -eq 1 ] && exit 0

echo "== AddressSanitizer + UndefinedBehaviorSanitizer (clang): tests without widgets, then fuzzing"
CC=clang CXX=clang++ build build-asan -DCALVORAN_WITH_UI=OFF -DCALVORAN_SANITIZE=address,undefined \
  -DCALVORAN_FUZZ=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs" --timeout 180 -L unit)
for f in build-asan/fuzz/fuzz_*; do
  [ -f "$f" ] && [ -x "$f" ] || continue
  name=$(basename "$f")
  mkdir -p "build-asan/corpus/$name"
  seeds=""
  [ -d "fuzz/seeds/${name#fuzz_}" ] && seeds="fuzz/seeds/${name#fuzz_}"
  echo "-- $name, 20 s"
  # The whole report (the input, the stack) is shown when the fuzzer finds something.
  if ! "$f" -max_total_time=20 -rss_limit_mb=2048 -artifact_prefix="build-asan/$name-" \
      "build-asan/corpus/$name" $seeds >"build-asan/$name.log" 2>&1; then
    cat "build-asan/$name.log"
    echo "$name found a fault; the input is kept as build-asan/$name-*" >&2
    exit 1
  fi
  tail -n 2 "build-asan/$name.log"
done

echo "== ThreadSanitizer: the threaded link, engine, serial device and reboot timer tests"
build build-tsan -DCALVORAN_WITH_UI=OFF -DCALVORAN_SANITIZE=thread --target test_link test_engine test_platform \
  test_dialogs_timer
(cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs" --timeout 180 -L unit \
  -R '(^|/)(ByteRing|SerialPort|SerialDevice|Engine|TimerReInitClock)')

echo "== all tests passed"
