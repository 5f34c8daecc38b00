#!/usr/bin/env bash
# `make run`: the editor on the sample mail when a display is there; otherwise
# the command-line demonstration.
set -euo pipefail
build=${1:-build}
sample=examples/forwarded-mail.txt
if [ -x "$build/src/app/tersa" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/src/app/tersa" "$sample"
fi
[ -x "$build/src/app/tersa" ] && echo "No display: showing the command-line cleaner instead."
if [ -x "$build/src/cli/tersa-clean" ]; then
  echo "===== before ====="; cat "$sample"
  echo "===== after (tersa-clean --defaults --format 80) ====="
  "$build/src/cli/tersa-clean" --defaults --format 80 "$sample"
else
  echo "Nothing to run yet."
fi
