#!/usr/bin/env bash
# Time from starting the editor to its main window being on screen, with a
# profile whose replacement list holds ENTRIES entries (default 100000), and
# with an empty profile as the baseline of the same run: wall seconds, and the
# editor's CPU seconds until then (what a busy machine does not inflate).
# Needs Xvfb and xwininfo.
#
#   bench/editor_start.sh [BUILD_DIR] [ENTRIES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
entries=${2:-100000}
exe=$(find "$build/src" -type f -name tersa -perm -u+x | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

profile_with() {
  local dir="$work/$1/~Quorvel Software"
  mkdir -p "$dir"
  python3 - "$1" "$dir/Tersa.conf" <<'PY'
import sys
n = int(sys.argv[1])
with open(sys.argv[2], "w") as f:
    # "[%General]": a plain "[General]" is QSettings' root section, and a list
    # without its version would be replaced by the built-in set, not loaded.
    f.write("[%General]\nForwardingCharacterVersion=1\nReplacementCharactersVersion=1\n"
            "PunctuationStringsVersion=1\nLineCompareCharactersVersion=1\n")
    f.write("[ReplacementStrings]\nEntryCount=%d\n" % n)
    for i in range(n):
        f.write("Search%d=word%d\nReplace%d=other%d\nDefault%d=0\n" % (i, i, i, i, i))
PY
}

seconds_to_window() {
  XDG_CONFIG_HOME="$work/$1" xvfb-run -a -s '-screen 0 1280x900x24' bash -c '
    start=$(date +%s.%N)
    "$0" & pid=$!
    until xwininfo -root -tree 2>/dev/null | grep -q "Tersa\""; do sleep 0.01; done
    end=$(date +%s.%N)
    ticks=$(awk "{print \$14 + \$15}" /proc/$pid/stat)
    kill $pid; wait $pid 2>/dev/null || true
    echo "$(echo "$end - $start" | bc) s wall, $(echo "scale=2; $ticks / $(getconf CLK_TCK)" | bc) s CPU"' "$exe"
}

profile_with 0
profile_with "$entries"
base=$(seconds_to_window 0)
big=$(seconds_to_window "$entries")
printf '%-22s %s\n' "empty profile" "$base" "$entries entries" "$big"
