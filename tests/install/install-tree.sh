#!/usr/bin/env bash
# Installs the build given as $1 into a scratch prefix and checks the tree a desktop expects:
# the programs, the desktop entry (valid), the icons, the manual, and that the installed program
# finds its manual there rather than in the build or source tree.
set -euo pipefail
build=$1
prefix=$(mktemp -d "${TMPDIR:-/tmp}/calvoran-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/calvoran bin/calvoran-clocksim; do
  [ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
entry=$prefix/share/applications/calvoran.desktop
[ -f "$entry" ] || fail "no desktop entry"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
grep -qx 'Exec=calvoran' "$entry" || fail "the entry does not start calvoran"
grep -qx 'Icon=calvoran' "$entry" || fail "the entry does not name the icon"
for size in 16 32 48 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/calvoran.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # PNG signature, then the IHDR width and height.
  dims=$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$icon is no PNG"
  [ "$dims" = "$(printf '%08x%08x' "$size" "$size")" ] || fail "$icon is not ${size}x${size}"
done
manual=$prefix/share/doc/calvoran/manual
[ -f "$manual/index.html" ] || fail "no manual"
for page in "$manual"/*.html; do
  [ -s "$page" ] || fail "empty page $page"
done
[ -f "$prefix/share/doc/calvoran/README.md" ] || fail "no README"

# The installed program names the manual it shows; no display is needed for --help.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_DIRS=/nonexistent XDG_DATA_HOME="$prefix/none" \
      "$prefix/bin/calvoran" --help)
echo "$out" | grep -qF "$manual/index.html" || fail "the installed program does not find its manual: $out"
"$prefix/bin/calvoran-clocksim" --help >/dev/null || fail "the installed simulator does not run"
echo "install tree OK: $prefix"
