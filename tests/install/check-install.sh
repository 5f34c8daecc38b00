#!/usr/bin/env bash
# `cmake --install` with DESTDIR puts every file in its standard place, and the
# installed programs run from there on their own.
set -euo pipefail
build=$1 prefix=$2 version=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix "$prefix" > /dev/null
top=$root$prefix
id=io.github.tersa.Tersa
expected=(
  bin/tersa bin/tersa-clean
  share/man/man1/tersa.1 share/man/man1/tersa-clean.1
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
status=0
for file in "${expected[@]}"; do
  [ -f "$top/$file" ] || { echo "not installed: $prefix/$file" >&2; status=1; }
done
for size in 16 256; do
  png=$top/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || continue
  # PNG header: width and height as big-endian 32-bit numbers at bytes 16-23.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || { echo "$png is $dims" >&2; status=1; }
done
[ $status -eq 0 ] || exit 1

# Nothing from the build or source folder may be needed at run time.
if readelf -d "$top/bin/tersa" "$top/bin/tersa-clean" | grep -E 'R(UN)?PATH'; then
  echo "installed programs keep a library search path" >&2
  exit 1
fi
out=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$top/bin/tersa" --version)
[ "$out" = "tersa $version" ] || { echo "tersa --version: '$out'" >&2; exit 1; }
out=$(cd / && "$top/bin/tersa-clean" --version)
[ "$out" = "tersa-clean $version" ] || { echo "tersa-clean --version: '$out'" >&2; exit 1; }
out=$(printf '> > Hello\n> world\n' | "$top/bin/tersa-clean" --defaults)
[ "$out" = "Hello world" ] || { echo "installed tersa-clean cleaned to '$out'" >&2; exit 1; }
echo "installed under DESTDIR: ${#expected[@]} files in place, both programs run"
