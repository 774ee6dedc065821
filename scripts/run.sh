#!/usr/bin/env bash
# Runs Calvoran against the clock simulator: installs the packages that are missing, configures and
# builds (build dir "build"), starts calvoran-clocksim on a pseudo-terminal registered as the
# lowest free COM port, makes the profile "Simulator" reach it, and starts Calvoran. The simulator
# ends with the program.
#
# The profile "Simulator" is created only when the registry has none of that name (log file
# ~/.local/share/calvoran/simulator.his). When it exists, only its port is changed; other
# profiles are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Calvoran is a desktop program: run this from a graphical session (DISPLAY is not set)." >&2
  exit 1
fi

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target calvoran calvoran-clocksim calvoran-profiletool

data="${XDG_DATA_HOME:-$HOME/.local/share}/calvoran"
mkdir -p "$data"

sim_out=$(mktemp)
sim_pid=""
stop_simulator() {
  if [ -n "$sim_pid" ] && kill -0 "$sim_pid" 2>/dev/null; then
    kill -TERM "$sim_pid" 2>/dev/null || true  # it removes its port from the map as it leaves
    wait "$sim_pid" 2>/dev/null || true
  fi
  rm -f "$sim_out"
}
trap stop_simulator EXIT

# Starts speaking text, as a real clock is left when the program exits; Calvoran switches it to
# frames when its main window opens.
build/tools/clocksim/calvoran-clocksim --com auto </dev/null >"$sim_out" &
sim_pid=$!

# Its first line is the pseudo-terminal, the second the COM name it registered.
port=""
for _ in $(seq 100); do
  port=$(sed -n 2p "$sim_out")
  [[ $port =~ ^COM[0-9]+$ ]] && break
  port=""
  if ! kill -0 "$sim_pid" 2>/dev/null; then
    echo "The clock simulator did not start." >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "The clock simulator did not report its port." >&2
  exit 1
fi
echo "Clock simulator on $(sed -n 1p "$sim_out"), registered as $port"

build/tools/profiletool/calvoran-profiletool ensure Simulator --port "$port" \
  --log-file "$data/simulator.his" --clock-name "Simulator"

echo "In the Profile Box choose \"Simulator\" and press \"Start Calvoran\"."
build/src/calvoran
