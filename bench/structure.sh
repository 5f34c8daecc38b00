#!/usr/bin/env bash
# Keeping the mail's structure against the classic run: tersa-clean with and
# without --structure on (forward, reconstruct, replace, 80 columns) on
# generated corpora of several sizes, all in one hyperfine run, with each
# size's ratio of the two (wall and CPU time) and the time per MB of each size
# against the largest. The machine is shared, so both sides are measured
# together and only ratios are compared between runs.
#
#   bench/structure.sh [BUILD_DIR] [RUNS] [SIZES_MB...]   (defaults: build 5 1 10 100)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
shift 2 || shift $#
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1 10 100)

command -v hyperfine > /dev/null || { echo "missing: hyperfine (run: make deps)" >&2; exit 1; }
clean="$build/src/cli/tersa-clean"
[ -x "$clean" ] && [ -x "$build/bench/tersa-corpus" ] || { echo "build first: make build" >&2; exit 1; }
args="--defaults --tasks forward,reconstruct,replace --format 80"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
commands=()
for size in "${sizes[@]}"; do
  "$build/bench/tersa-corpus" "$size" > "$work/corpus-$size.txt"
  commands+=(-n "default $size" "$clean $args $work/corpus-$size.txt")
  commands+=(-n "structure $size" "$clean $args --structure on $work/corpus-$size.txt")
done
hyperfine --style basic --warmup 1 --runs "$runs" --export-json "$work/times.json" "${commands[@]}" > /dev/null

python3 - "$work/times.json" "${sizes[@]}" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
sizes = sys.argv[2:]
cpu = lambda r: r["user"] + r["system"]
largest = sizes[-1]
print(f"{'MB':>5} {'default s':>10} {'structure s':>12} {'wall ratio':>11} {'CPU ratio':>10} {'s/MB vs ' + largest + ' MB':>14}")
for size in sizes:
    d, s = results[f"default {size}"], results[f"structure {size}"]
    per_mb = s["mean"] / float(size)
    per_mb_largest = results[f"structure {largest}"]["mean"] / float(largest)
    print(f"{size:>5} {d['mean']:10.3f} {s['mean']:12.3f} {s['mean'] / d['mean']:11.2f} {cpu(s) / cpu(d):10.2f} "
          f"{per_mb / per_mb_largest:14.2f}")
print("target: structure / default at most 1.5; s/MB of a size against the largest near 1 (linear)")
PY
