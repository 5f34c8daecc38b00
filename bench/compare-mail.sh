#!/usr/bin/env bash
# The --mail half of bench/compare.sh (see there). The mbox is generated here,
# in a temporary folder, and removed at the end: it is never committed.
set -euo pipefail
# shellcheck source=bench/compare-common.sh
source "$(dirname "$0")/compare-common.sh"
build=${1:-build}
size=${2:-100}
runs=${3:-3}
memory=${4:-0}

require_tools hyperfine /usr/bin/time python3
clean="$build/src/cli/tersa-clean"
require_built "$clean" "$build/bench/tersa-mbox" "$build/bench/tersa-mail-decode"

make_work
mbox="$work/mail-$size.mbox"
small="$work/mail-small.mbox"
generate_inputs "$build/bench/tersa-mbox" "$size" "$mbox" "$small"
bytes=$(stat -c %s "$mbox")
messages=$(grep -c '^From ' "$mbox")
echo "mbox: $bytes bytes, $messages messages"

# The same decoding with the standard library: each message's plain body (or
# nothing), written with its subject, like tersa-clean --mail --tasks none.
python_decode='
import email, email.policy, mailbox, sys
out = open(sys.stdout.fileno(), "w", encoding="utf-8", errors="surrogateescape", closefd=False)
factory = lambda f: email.message_from_binary_file(f, policy=email.policy.default)
for m in mailbox.mbox(sys.argv[1], factory=factory):
    body = m.get_body(preferencelist=("plain",))
    out.write("Subject: %s\n\n%s\f\n" % (m["subject"], body.get_content() if body is not None else ""))
'
hyperfine --style basic --warmup 1 --runs "$runs" --export-json "$work/times.json" \
  -n "tersa -j 2" "$clean --defaults --mail -j 2 $mbox" \
  -n "tersa -j 1" "$clean --defaults --mail -j 1 $mbox" \
  -n "tersa --tasks none -j 2" "$clean --defaults --mail --tasks none -j 2 $mbox" \
  -n "decode only" "$build/bench/tersa-mail-decode $mbox" > "$work/hyperfine.log"
hyperfine --style basic --runs 1 --export-json "$work/python.json" \
  -n python "python3 -c '$python_decode' $mbox" > "$work/hyperfine-python.log"

full_kb=$(peak_kb "$clean" --defaults --mail -j 2 "$mbox")
small_kb=$(peak_kb "$clean" --defaults --mail -j 2 "$small")
big_line=""
if [ "$memory" != 0 ]; then
  rm -f "$small"
  big="$work/mail-big.mbox"
  "$build/bench/tersa-mbox" "$memory" > "$big"
  start=$(date +%s.%N)
  big_kb=$(peak_kb "$clean" --defaults --mail -j 2 "$big")
  end=$(date +%s.%N)
  big_line="$(stat -c %s "$big") bytes: peak $big_kb KB, $(python3 -c "print(round($end - $start, 1))") s"
fi

python3 - "$work/times.json" "$work/python.json" "$bytes" "$full_kb" "$small_kb" "$big_line" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
results.update({r["command"]: r for r in json.load(open(sys.argv[2]))["results"]})
size, full_kb, small_kb, big = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), sys.argv[6]
ours = results["tersa -j 2"]
print(f"{'command':<24} {'wall s':>8} {'cpu s':>8} {'MB/s':>7} {'wall / tersa':>13}")
for name in ["tersa -j 2", "tersa -j 1", "tersa --tasks none -j 2", "decode only", "python"]:
    r = results[name]
    cpu = r["user"] + r["system"]
    print(f"{name:<24} {r['mean']:8.2f} {cpu:8.2f} {size / r['mean'] / 1e6:7.1f} {r['mean'] / ours['mean']:13.2f}")
print()
print(f"python / tersa -j 2 (wall):     {results['python']['mean'] / ours['mean']:.1f}   (target at least 10)")
print(f"tersa -j 2 / decode only (wall): {ours['mean'] / results['decode only']['mean']:.2f}   (target at most 1.5)")
print(f"peak RSS at full size: {full_kb} KB, at a tenth: {small_kb} KB   (target: independent of size)")
if big:
    print(f"memory run, {big}")
PY
