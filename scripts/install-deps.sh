#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and `make run` need.
# Does nothing when they are all present, so repeated runs are quick.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config
  qt6-base-dev libqt6svg6 libqscintilla2-qt6-dev
  libgmime-3.0-dev libxml2-dev libdtl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  xvfb xauth x11-utils imagemagick hyperfine par xdg-utils patch
  desktop-file-utils appstream man-db dpkg-dev
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
