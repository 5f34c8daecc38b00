#!/usr/bin/env bash
# The editor on generated mail of 1, 10 and 100 MiB, in Xvfb: open to first
# paint, the longest stall while the text wraps, Ctrl+G to the repainted text
# against tersa-clean on the same file, save, and peak memory per byte of file.
#
#   bench/gui.sh [BUILD_DIR] [RUNS] [SIZES_MB...]     (defaults: build 3 1 10 100)
#
# BASELINE=path/to/tersa-gui-bench measures a second build (say, one from an
# older commit) on the same files in the same run; ENCODING=utf-8 converts the
# generated mail (Windows-1252) to UTF-8 first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-3}
shift $(( $# > 2 ? 2 : $# ))
sizes=("${@:-1 10 100}")
[ -x "$build/bench/tersa-gui-bench" ] && [ -x "$build/bench/tersa-corpus" ] || { echo "build first: make build" >&2; exit 1; }
command -v xvfb-run > /dev/null || { echo "missing: xvfb-run (apt-get install xvfb)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
files=()
for size in ${sizes[*]}; do
  if [ "${ENCODING:-}" = utf-8 ]; then
    "$build/bench/tersa-corpus" "$size" | iconv -f CP1252 -t UTF-8 > "$work/mail-$size.txt"
  else
    "$build/bench/tersa-corpus" "$size" > "$work/mail-$size.txt"
  fi
  files+=("$work/mail-$size.txt")
done
if [ -n "${BASELINE:-}" ]; then
  echo "baseline: $BASELINE"
  xvfb-run -a -s '-screen 0 1280x900x24' "$BASELINE" "$build/src/cli/tersa-clean" "$runs" "${files[@]}"
  echo "this build:"
fi
xvfb-run -a -s '-screen 0 1280x900x24' \
  "$build/bench/tersa-gui-bench" "$build/src/cli/tersa-clean" "$runs" "${files[@]}"
