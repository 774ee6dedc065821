#!/usr/bin/env bash
# Pictures of the printed alarm archive and of the help window, made with the program's own code:
#   docs/screenshots/printed-archive.png   page 1 of File -> Print archive (PDF rendered to PNG)
#   docs/screenshots/help-window.png       the help window at the alarm log's page
# Builds calvoran-docshot first (build dir "build", or $BUILD_DIR). Needs pdftoppm (poppler-utils).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out=docs/screenshots
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --build "$build" --target calvoran-docshot >/dev/null
docshot=$build/tools/docshot/calvoran-docshot
export QT_QPA_PLATFORM=offscreen

# A day of a clock's life: start, alarms raised and cleared, a link loss, and so on, 80 records.
python3 - "$scratch/station.his" <<'PY'
import sys
types = ["Gps card", "GPS Unlocked", "Synchronisation", "PPS in", "Phase limit",
         "Frequency limit", "Antenna link", "Serial Link Lost", "Distributed PPS"]
lines = ["12/12/26  06:00:02\t??/??/????  ??:??:??\t \t\tBegin Calvoran\t \t \tStation North\t"]
t = 6 * 3600 + 5
for i in range(79):
    kind = types[(i // 2) % len(types)]
    ad = "A" if i % 2 == 0 else "D"
    h, m, s = t // 3600, t // 60 % 60, t % 60
    pc = f"12/12/26  {h:02d}:{m:02d}:{s:02d}"
    clock = f"12/12/2026  {h:2d}:{m:02d}:{s:02d}  "
    urg = "URG" if ad == "A" or kind != "Serial Link Lost" else ""
    lines.append(f"{pc}\t{clock}\t{ad}\tU\t{kind}\t{urg}\t \tStation North\t")
    t += 397 + 13 * i
open(sys.argv[1], "w", newline="").write("\r\n".join(lines) + "\r\n")
PY
"$docshot" print "$scratch/station.his" "$scratch/printed.pdf"
pdftoppm -f 1 -l 1 -r 110 -png -singlefile "$scratch/printed.pdf" "$out/printed-archive"
echo "saved $out/printed-archive.png"

"$docshot" help docs/manual alarms.html "$out/help-window.png"
echo "saved $out/help-window.png"
