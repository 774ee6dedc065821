#!/usr/bin/env bash
# Screenshots of the main window with its three pages, running against the clock simulator on a
# virtual X display:
#   docs/screenshots/main-window.png            the clock answering, one alarm raised and cleared
#   docs/screenshots/main-window-link-lost.png  the clock silent: the Communication problem box
# and every dialog of the Setup, GPS and Time menus as the clock filled it.
# Builds calvoran-uishot and calvoran-clocksim first (build dir "build", or $BUILD_DIR). Nothing
# of the user's is touched: a scratch registry and log file are used.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshots

source scripts/lib/virtual-display.sh

# Starts the simulator with `$@`; sets sim_path and keeps its control line on descriptor 3.
start_simulator() {
  rm -f "$scratch/control" "$scratch/sim.out"
  mkfifo "$scratch/control"
  "$clocksim" "$@" <"$scratch/control" >"$scratch/sim.out" &
  pids+=($!)
  exec 3>"$scratch/control"
  sim_path=""
  for _ in $(seq 100); do
    sim_path=$(sed -n 1p "$scratch/sim.out")
    [ -n "$sim_path" ] && break
    sleep 0.1
  done
  [ -n "$sim_path" ] || { echo "the clock simulator did not start" >&2; exit 1; }
}

shoot() {  # file, milliseconds before the shot
  rm -f "$scratch/alarms.his"
  QT_QPA_PLATFORM=xcb "$uishot" --port "$sim_path" --log "$scratch/alarms.his" \
    --clock-name "Simulator" --pages global,alarms,gps --shot "$1" --shot-after-ms "$2"
  echo "saved $1"
}

mkdir -p "$out"
# Healthy and slaved; a phase limit alarm comes and goes so the alarm list has something to show.
start_simulator --fault "status 0x80,0x80,0x2080,0x2080,0x2080,0x80"
shoot "$out/main-window.png" 8000
exec 3>&-

# Answers, then goes silent for good: the link is lost about five seconds later.
start_simulator --period-ms 500
( sleep 4; echo "silent 600" >&3 ) &
shoot "$out/main-window-link-lost.png" 12000
exec 3>&-

# The password dialogs and the Setup dialogs, each as the clock's answer left it.
start_simulator --period-ms 500
shoot_dialog() {  # file, command id, uishot options...
  local file=$1 command=$2; shift 2
  rm -f "$scratch/alarms.his"
  QT_QPA_PLATFORM=xcb "$uishot" --port "$sim_path" --log "$scratch/alarms.his" \
    --clock-name "Simulator" --open "$command" --shot-dialog 1 --shot "$file" \
    --shot-after-ms 3000 "$@"
  echo "saved $file"
}
shoot_dialog "$out/enter-password.png" 32860 --password secret
shoot_dialog "$out/create-password.png" 32860
shoot_dialog "$out/modify-password.png" 32863 --password secret --access 1
shoot_dialog "$out/tod-link-output.png" 32870 --access 1
shoot_dialog "$out/tod-emission-period.png" 32823 --access 1
shoot_dialog "$out/disciplining.png" 32855 --access 1
shoot_dialog "$out/alarm-limits.png" 32837 --access 1
# The Clock menu's dialogs, Network on the clock type that has it, and the clock's version.
shoot_dialog "$out/clock-characteristics.png" 32786 --enter pelmut
shoot_dialog "$out/kalman-parameters.png" 32788 --enter corvik
shoot_dialog "$out/network-configuration.png" 32787 --target 5
shoot_dialog "$out/clock-version.png" 32804
exec 3>&-

# Clock -> Reboot, OK pressed: the countdown under way while the clock restarts.
start_simulator --period-ms 500 --boot-ms 60000
shoot_dialog "$out/clock-reboot.png" 32866 --access 1 --press-ok-after-ms 1500
exec 3>&-

# The GPS and time dialogs, each as the clock's answer left it.
start_simulator --period-ms 500
shoot_dialog "$out/gps-mode.png" 32856 --access 1
shoot_dialog "$out/antenna-position.png" 32784 --access 1
shoot_dialog "$out/gps-date-hour.png" 32785 --access 1
shoot_dialog "$out/antenna-delay-correction.png" 32836 --access 1
shoot_dialog "$out/clock-time-reference.png" 32857 --access 1
shoot_dialog "$out/leap-second.png" 32819 --access 1
shoot_dialog "$out/date-and-hour-format.png" 32777 --access 1
# The internal date and hour is locked while disciplining is authorised, as the simulator starts:
# tell it frames, then disciplining "Forced keeping" (commands 0x12 0 and 0x0F 0).
printf '\x02\x12\x01\x00\x13\x03\x02\x0f\x01\x00\x0e\x03' >"$sim_path"
shoot_dialog "$out/internal-date-and-hour.png" 32791 --access 1
exec 3>&-
