#!/usr/bin/env bash
# Builds the benchmarks (Release) in build-bench/ and runs every one of them. Arguments go to
# each benchmark program (e.g. --benchmark_filter=Receive).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALVORAN_BENCH=ON >/dev/null
targets=()
for src in bench/bench_*.cpp; do
  [ -e "$src" ] || continue
  name=$(basename "$src" .cpp)
  targets+=("$name")
done
if ((${#targets[@]} == 0)); then
  echo "no benchmarks under bench/"
  exit 0
fi
cmake --build build-bench -j "$(nproc)" --target "${targets[@]}"
for name in "${targets[@]}"; do
  echo "== $name"
  "build-bench/bench/$name" "$@"
done
