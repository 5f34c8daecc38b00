#!/usr/bin/env bash
# Format and static checks: clang-format (dry run, as errors) over the tracked
# C++ files, then clang-tidy over the project sources from the compile commands
# of the build folder. Generated tables and moc output are left out.
# Usage: scripts/lint.sh [--format-only] [BUILD_DIR] [JOBS]
# `make test` runs the format check alone; `make lint` runs both; any finding
# fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
format_only=false
if [ "${1:-}" = "--format-only" ]; then
  format_only=true
  shift
fi
build=${1:-build}
jobs=${2:-2}

generated='^src/engine/UnicodeTables\.(cpp|h)$'

mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -Ev "$generated")
echo "clang-format: ${#files[@]} files"
clang-format --dry-run -Werror "${files[@]}"
$format_only && exit 0

if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: $build/compile_commands.json is missing; run 'make build' first" >&2
  exit 2
fi

# Project sources only: the tests, benchmarks and fuzzers follow the format but
# not the checks (gtest macros trip several of them). A source is checked again
# only when something its result depends on changed since it last passed: its
# text and the project headers it includes (from the build's dependency files),
# its compile command, .clang-tidy and the clang-tidy version. The stamps of
# passed sources live in the build folder, so a fresh clone checks everything.
stamps="$build/tidy-passed"
mkdir -p "$stamps"
mapfile -t todo < <(python3 - "$build/compile_commands.json" "$stamps" "$(clang-tidy --version)" <<'PY'
import hashlib, json, os, re, shlex, sys

database, stamps, version = sys.argv[1:4]
root = os.getcwd()
source = re.compile(re.escape(root) + r"/src/(?!engine/UnicodeTables\.cpp).*\.cpp$")
config = open(".clang-tidy", "rb").read()

def dependencies(entry):
    """The project files the object was built from, or None without a dependency file."""
    args = shlex.split(entry["command"])
    if "-o" not in args:
        return None
    depfile = os.path.join(entry["directory"], args[args.index("-o") + 1] + ".d")
    try:
        text = open(depfile).read()
    except OSError:
        return None
    names = text.replace("\\\n", " ").split(":", 1)[-1].split()
    paths = {os.path.normpath(os.path.join(entry["directory"], n)) for n in names}
    return sorted(p for p in paths if p.startswith(root + "/"))

for entry in json.load(open(database)):
    if not source.match(entry["file"]):
        continue
    key = hashlib.sha256(version.encode() + config + entry["command"].encode())
    deps = dependencies(entry)
    if deps is None:
        print(entry["file"], "-")
        continue
    for path in deps:
        key.update(path.encode())
        try:
            key.update(open(path, "rb").read())
        except OSError:
            key.update(b"missing")
    stamp = key.hexdigest()
    if not os.path.exists(os.path.join(stamps, stamp)):
        print(entry["file"], stamp)
PY
)
echo "clang-tidy: ${#todo[@]} of the sources in src/ changed since they last passed, $jobs jobs"
[ ${#todo[@]} -eq 0 ] && exit 0
# One clang-tidy per source, its findings printed in one piece; a clean source
# leaves its stamp. xargs ends with a failure when any source has findings.
printf '%s\n' "${todo[@]}" | xargs -P "$jobs" -L 1 bash -c '
  if out=$(clang-tidy -quiet -p "$0" "$1" 2>&1); then
    [ "$2" = - ] || touch "$0/tidy-passed/$2"
  else
    grep -Ev "^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$" <<<"$out"
    exit 1
  fi' "$build"
