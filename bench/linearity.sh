#!/usr/bin/env bash
# Runs the engine benchmarks and prints, for each case, the CPU time per MB at
# 100 MB divided by that at 10 MB (a linear stage stays near 1).
#
#   bench/linearity.sh [BUILD_DIR] [extra Google Benchmark options...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$build/bench/engine_bench" --benchmark_format=json "$@" > "$json"
python3 - "$json" <<'PY'
import json, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    # "BM_Pipeline/crlf/10/min_time:0.300": the case is all before the size.
    parts = b["run_name"].split("/")
    at = next(i for i, part in enumerate(parts) if part.isdigit())
    name, size = "/".join(parts[:at]), parts[at]
    runs.setdefault(name, {})[int(size)] = b
print(f"{'case':<32} {'MB/s @10':>9} {'MB/s @100':>10} {'s/MB ratio':>11}")
for name, by_size in runs.items():
    if 10 in by_size and 100 in by_size:
        mbps = {s: by_size[s]["bytes_per_second"] / 2**20 for s in (10, 100)}
        print(f"{name:<32} {mbps[10]:9.0f} {mbps[100]:10.0f} {mbps[10] / mbps[100]:11.2f}")
PY
