#!/usr/bin/env bash
# Times tersa-clean against the tools people would otherwise chain together, in
# one hyperfine run on one generated corpus, and prints each peer's time as a
# ratio to ours, plus peak memory and the time per MB at a tenth of the size.
# "engine alone" is the same cleaning with the least I/O around it (one read
# into a buffer on huge pages, one write), to show what the tool's I/O costs.
#
#   bench/compare.sh [BUILD_DIR] [SIZE_MB] [RUNS]     (defaults: build 100 5)
#
# With --mail first: a generated mbox (bench/MboxGenerator) through
# `tersa-clean --mail -j 2`, through Python's email package doing the same
# decoding (python3 -c below), and through GMime decoding alone
# (tersa-mail-decode, one thread); peak memory at SIZE_MB and at a tenth of it,
# and with MEMORY_MB also for one archive of that size (tersa-clean only).
#
#   bench/compare.sh --mail [BUILD_DIR] [SIZE_MB] [RUNS] [MEMORY_MB]   (defaults: build 100 3 0)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/compare-common.sh
source bench/compare-common.sh

if [ "${1:-}" = "--mail" ]; then
  shift
  exec bash bench/compare-mail.sh "$@"
fi
build=${1:-build}
size=${2:-100}
runs=${3:-5}

require_tools hyperfine par fmt /usr/bin/time python3
clean="$build/src/cli/tersa-clean"
clean_args="--defaults --tasks forward,reconstruct,replace --format 80"
if [ ! -x "$clean" ]; then
  # Before the command-line tool exists: the engine alone, same rules and tasks.
  clean="$build/bench/tersa-engine-clean"
  clean_args=""
fi
require_built "$clean" "$build/bench/tersa-corpus"

# The structure-keeping mode exists only in the command-line tool.
structure_args=""
[ "$clean" = "$build/src/cli/tersa-clean" ] && structure_args="--structure on"

make_work
corpus="$work/corpus-$size.txt"
small="$work/corpus-small.txt"
generate_inputs "$build/bench/tersa-corpus" "$size" "$corpus" "$small"
bytes=$(stat -c %s "$corpus")
echo "corpus: $bytes bytes of generated mail; tersa: $clean $clean_args"

sed_cmd="sed -E 's/^[[:blank:]>]*//'"
hyperfine --style basic --warmup 1 --runs "$runs" --export-json "$work/times.json" \
  -n tersa "$clean $clean_args $corpus" \
  -n "tr a b" "tr a b < $corpus" \
  -n "sed" "$sed_cmd $corpus" \
  -n "sed | fmt -w 80" "$sed_cmd $corpus | fmt -w 80" \
  -n "par 80" "par 80 < $corpus" \
  -n "tersa (1/10 size)" "$clean $clean_args $small" \
  -n "tersa --structure on" "$clean $clean_args $structure_args $corpus" \
  -n "tersa --structure on (1/10 size)" "$clean $clean_args $structure_args $small" \
  -n "engine alone" "$build/bench/tersa-engine-clean $corpus"

tersa_kb=$(peak_kb $clean $clean_args "$corpus")
engine_kb=$(peak_kb "$build/bench/tersa-engine-clean" "$corpus")

python3 - "$work/times.json" "$bytes" "$tersa_kb" "$size" "$engine_kb" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
size_bytes, tersa_kb, size_mb, engine_kb = int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
ours = results["tersa"]["mean"]
print()
print(f"{'command':<18} {'mean s':>9} {'MB/s':>9} {'peer / tersa':>13}")
for name in ["tersa", "engine alone", "tr a b", "sed", "sed | fmt -w 80", "par 80"]:
    r = results[name]
    print(f"{name:<18} {r['mean']:9.3f} {size_bytes / r['mean'] / 1e6:9.0f} {r['mean'] / ours:13.2f}")
small = results["tersa (1/10 size)"]["mean"]
print()
print(f"tersa / tr time:            {ours / results['tr a b']['mean']:.2f}   (target at most 4)")
print(f"sed|fmt / tersa time:       {results['sed | fmt -w 80']['mean'] / ours:.2f}   (target at least 5)")
print(f"par / tersa time:           {results['par 80']['mean'] / ours:.2f}   (target at least 10)")
print(f"tersa peak RSS / input:     {tersa_kb * 1024 / size_bytes:.2f}   (target at most 2.5; {tersa_kb} KB)")
print(f"engine alone peak / input: {engine_kb * 1024 / size_bytes:.2f}")
print(f"tersa s/MB full vs 1/10:    {(ours / size_mb) / (small / (size_mb / 10)):.2f}   (target at most 1.3)")
kept = results["tersa --structure on"]["mean"]
kept_small = results["tersa --structure on (1/10 size)"]["mean"]
print(f"--structure on / default:   {kept / ours:.2f}   (target at most 1.5)")
print(f"--structure s/MB full vs 1/10: {(kept / size_mb) / (kept_small / (size_mb / 10)):.2f}   (target at most 1.3)")
PY
