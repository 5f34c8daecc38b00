#!/usr/bin/env bash
# Format and static checks: clang-format (dry run, as errors) over the tracked
# C++ files, then clang-tidy over the project sources from the compile commands
# of the build folder. Generated tables and moc output are left out.
# Usage: scripts/lint.sh [BUILD_DIR] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${2:-2}

generated='^src/engine/UnicodeTables\.(cpp|h)$'

mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -Ev "$generated")
echo "clang-format: ${#files[@]} files"
clang-format --dry-run -Werror "${files[@]}"

if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: $build/compile_commands.json is missing; run 'make build' first" >&2
  exit 2
fi
# Project sources only: the tests, benchmarks and fuzzers follow the format but
# not the checks (gtest macros trip several of them).
echo "clang-tidy: src/ with $jobs jobs"
run-clang-tidy -quiet -p "$build" -j "$jobs" \
  "^$PWD/src/(?!engine/UnicodeTables\.cpp).*\.cpp$"
