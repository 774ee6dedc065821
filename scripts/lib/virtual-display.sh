# Shared by the scripts that run the main window against the clock simulator on a virtual X
# display: builds calvoran-uishot and calvoran-clocksim (build dir "build", or $BUILD_DIR), sets
# $uishot, $clocksim and a $scratch folder (registry and logs of its own, removed on exit), and
# starts Xvfb on a free display. Processes added to `pids` are stopped on exit.
build=${BUILD_DIR:-build}
scripts/install-deps.sh
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target calvoran-uishot calvoran-clocksim
uishot=$(find "$build" -type f -name calvoran-uishot -perm -u+x | head -n 1)
clocksim=$(find "$build" -type f -name calvoran-clocksim -perm -u+x | head -n 1)
if [ -z "$uishot" ] || [ -z "$clocksim" ]; then
  echo "calvoran-uishot or calvoran-clocksim was not built" >&2
  exit 1
fi

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_CONFIG_HOME="$scratch/config"

display=:87
while [ -e "/tmp/.X11-unix/X${display#:}" ]; do display=:$(( ${display#:} + 1 )); done
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
