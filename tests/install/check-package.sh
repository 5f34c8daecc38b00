#!/usr/bin/env bash
# Builds the Debian package with CPack, checks its file list and dependencies,
# unpacks it into a scratch root and runs both programs from there.
set -euo pipefail
build=$1 version=$2 sample=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  exit 1
fi
deb=$work/out/tersa_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "no package $deb; cpack made:" >&2; ls "$work/out" >&2; exit 1; }

listing=$(dpkg -c "$deb")
echo "$listing"
id=io.github.tersa.Tersa
status=0
for file in usr/bin/tersa usr/bin/tersa-clean usr/share/man/man1/tersa.1 usr/share/man/man1/tersa-clean.1 \
            usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png; do
  grep -q " \./$file\$" <<<"$listing" || { echo "missing from the package: /$file" >&2; status=1; }
done
# Nothing but the programs and their data: no headers, libraries or test files.
if grep -vE ' \./usr/(bin|share/(man|applications|metainfo|icons))/|/$' <<<"$listing"; then
  echo "unexpected files in the package (above)" >&2
  status=1
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Found by dpkg-shlibdeps from the programs (the QScintilla package name
# carries its library version), and the SVG plugin named by hand.
names=$(sed -e 's/ *([^)]*)//g' -e 's/, */\n/g' <<<"$depends")
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 'libqscintilla2-qt6-*' libqt6svg6; do
  found=no
  while IFS= read -r name; do
    # shellcheck disable=SC2053 # the pattern is meant to match
    [[ $name == $package ]] && found=yes
  done <<<"$names"
  [ $found = yes ] || { echo "Depends lacks $package" >&2; status=1; }
done
[ $status -eq 0 ] || exit 1

root=$work/root
dpkg -x "$deb" "$root"
cd /
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/tersa" --version)
[ "$out" = "tersa $version" ] || { echo "tersa --version: '$out'" >&2; exit 1; }
out=$("$root/usr/bin/tersa-clean" --version)
[ "$out" = "tersa-clean $version" ] || { echo "tersa-clean --version: '$out'" >&2; exit 1; }
"$root/usr/bin/tersa-clean" --defaults "$sample" > "$work/cleaned.txt"
[ -s "$work/cleaned.txt" ] || { echo "the unpacked tersa-clean gave no output" >&2; exit 1; }

# The unpacked editor starts with a file and keeps running until stopped.
mkdir -p "$work/home"
set +e
HOME=$work/home XDG_CONFIG_HOME=$work/home QT_QPA_PLATFORM=offscreen \
  timeout 5 "$root/usr/bin/tersa" "$sample" > "$work/gui.log" 2>&1
code=$?
set -e
if [ $code -ne 124 ]; then
  echo "the unpacked editor ended by itself with status $code:" >&2
  cat "$work/gui.log" >&2
  exit 1
fi
echo "package $(basename "$deb"): $(wc -l <<<"$listing") entries; both programs run from the unpacked tree"
