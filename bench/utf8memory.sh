#!/usr/bin/env bash
# Peak memory of tersa-clean on a UTF-8 document, as a multiple of the input's
# size: the generated corpus converted to UTF-8, cleaned to /dev/null and in
# place (-i), peak RSS from /usr/bin/time. Give a second tersa-clean (say, one
# built from an older commit) to measure both in the same run.
#
#   bench/utf8memory.sh [BUILD_DIR] [SIZE_MB] [BASELINE_TERSA_CLEAN]   (defaults: build 200)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
size=${2:-200}
baseline=${3:-}

for tool in /usr/bin/time iconv python3; do
  command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
clean="$build/src/cli/tersa-clean"
[ -x "$clean" ] && [ -x "$build/bench/tersa-corpus" ] || { echo "build first: make build" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The corpus is Windows-1252 with typographic quotes and accented names: as UTF-8
# it is mostly ASCII with a few two- and three-byte characters, like real mail.
"$build/bench/tersa-corpus" "$size" | iconv -f CP1252 -t UTF-8 > "$work/mail.txt"
bytes=$(stat -c %s "$work/mail.txt")
echo "input: $bytes bytes of UTF-8 mail"

# Peak RSS in KiB of one run.
peak() {
  /usr/bin/time -f %M -o "$work/rss" "$@" > /dev/null
  cat "$work/rss"
}

measure() {
  local name=$1 tool=$2
  local out inplace
  out=$(peak "$tool" --defaults --format 80 "$work/mail.txt")
  cp "$work/mail.txt" "$work/copy.txt"
  inplace=$(peak "$tool" --defaults --format 80 -i "$work/copy.txt")
  python3 -c "
b = $bytes
print(f'$name: to standard output {$out / 1024:.0f} MiB = {$out * 1024 / b:.2f} x input; '
      f'-i {$inplace / 1024:.0f} MiB = {$inplace * 1024 / b:.2f} x input')"
}

[ -n "$baseline" ] && measure baseline "$baseline"
measure "this build" "$clean"
