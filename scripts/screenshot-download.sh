#!/usr/bin/env bash
# Screenshots of the download dialog against the clock simulator on a virtual X display:
#   docs/screenshots/download-before-ok.png  the image chosen, OK not pressed yet
#   docs/screenshots/download-loading.png    the code being written into the clock's flash
# Builds calvoran-uishot and calvoran-clocksim first (build dir "build", or $BUILD_DIR). Nothing
# of the user's is touched: a scratch registry, log file and image are used.
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshots

source scripts/lib/virtual-display.sh

# A firmware image of `$2` bytes of code and `$3` bytes of data: big-endian COFF headers, then
# the bytes.
make_image() {
  local file=$1 code=$2 data=$3
  be16() { printf "$(printf '\\x%02x\\x%02x' $(($1 >> 8 & 255)) $(($1 & 255)))"; }
  be32() { be16 $(($1 >> 16 & 65535)); be16 $(($1 & 65535)); }
  {
    be16 0x0185; be16 2; be32 0; be32 0; be32 0; be16 28; be16 0
    head -c 28 /dev/zero
    printf ".text\0\0\0"; be32 0; be32 0; be32 "$code"; be32 128; head -c 16 /dev/zero
    printf ".data\0\0\0"; be32 0; be32 0; be32 "$data"; be32 $((128 + code)); head -c 16 /dev/zero
    head -c $((code + data)) /dev/urandom
  } >"$file"
}

shoot() {  # file, milliseconds before OK (-1: never), milliseconds before the shot
  "$clocksim" --erase-ms 500 --boot-ms 500 >"$scratch/sim.out" &
  pids+=($!)
  local sim_path=""
  for _ in $(seq 100); do
    sim_path=$(sed -n 1p "$scratch/sim.out")
    [ -n "$sim_path" ] && break
    sleep 0.1
  done
  [ -n "$sim_path" ] || { echo "the clock simulator did not start" >&2; exit 1; }
  QT_QPA_PLATFORM=xcb "$uishot" --port "$sim_path" --log "$scratch/alarms.his" \
    --clock-name "Simulator" --download "$scratch/clock.bin" --press-ok-after-ms "$2" \
    --shot "$1" --shot-after-ms "$3"
  echo "saved $1"
}

mkdir -p "$out"
make_image "$scratch/clock.bin" 65536 16384
shoot "$out/download-before-ok.png" -1 3000
shoot "$out/download-loading.png" 3000 17000
