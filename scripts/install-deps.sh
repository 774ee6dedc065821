#!/usr/bin/env bash
# Installs the Debian 12 packages Calvoran needs to build, test and run, when any is missing.
set -euo pipefail
pkgs=(g++ clang cmake ninja-build pkg-config libgtest-dev libgmock-dev googletest libbenchmark-dev
      qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl1-mesa-dev libqt6printsupport6
      xvfb xauth x11-utils imagemagick fonts-dejavu-core xdg-utils poppler-utils
      desktop-file-utils)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
