#!/usr/bin/env bash
# The main window's cost at rest: the window with its three pages open, the clock simulator
# sending one time report a second (answering each status request) at 9600 bit/s, on a virtual X
# display. After a warm-up it measures, over SECONDS (default 60), the program's resident memory
# (current and peak) and the CPU time it used, as a share of one core.
#   scripts/bench-ui.sh [SECONDS]
# Builds calvoran-uishot and calvoran-clocksim first (build dir "build", or $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
warmup=10

source scripts/lib/virtual-display.sh

"$clocksim" </dev/null >"$scratch/sim.out" &
pids+=($!)
port=""
for _ in $(seq 100); do
  port=$(sed -n 1p "$scratch/sim.out")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the clock simulator did not start" >&2; exit 1; }

QT_QPA_PLATFORM=xcb "$uishot" --port "$port" --log "$scratch/alarms.his" \
  --pages global,alarms,gps --quit-after-ms $(( (warmup + seconds + 5) * 1000 )) &
ui=$!
pids+=($ui)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # user + system, clock ticks
sleep "$warmup"
kill -0 "$ui" 2>/dev/null || { echo "the main window did not stay up" >&2; exit 1; }
start_ticks=$(cpu_ticks "$ui")
start_ns=$(date +%s%N)
sleep "$seconds"
end_ticks=$(cpu_ticks "$ui")
end_ns=$(date +%s%N)
rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$ui/status")
hwm_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$ui/status")
hz=$(getconf CLK_TCK)

awk -v t0="$start_ticks" -v t1="$end_ticks" -v hz="$hz" -v n0="$start_ns" -v n1="$end_ns" \
    -v rss="$rss_kb" -v hwm="$hwm_kb" 'BEGIN {
  wall = (n1 - n0) / 1e9
  cpu = (t1 - t0) / hz
  printf "window with three pages, one report a second, %.0f s measured\n", wall
  printf "resident memory: %.1f MB now, %.1f MB peak   (target < 120 MB)\n", rss / 1024, hwm / 1024
  printf "CPU: %.2f s used, %.3f %% of one core        (target < 1 %%)\n", cpu, 100 * cpu / wall
}'
wait "$ui" || true
