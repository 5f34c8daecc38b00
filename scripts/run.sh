#!/usr/bin/env bash
# `make run`: the editor on the sample mail when a display is there; otherwise
# the command-line demonstration.
set -euo pipefail
build=${1:-build}
sample=examples/forwarded-mail.txt
if [ -x "$build/src/gui/app/tersa" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/src/gui/app/tersa" "$sample"
fi
[ -x "$build/src/gui/app/tersa" ] && echo "No display: showing the command-line cleaner instead."
if [ -x "$build/src/cli/tersa-clean" ]; then
  # The sample is Windows-1252 text; show it in the terminal's UTF-8.
  show() { iconv -f WINDOWS-1252 -t UTF-8 | tr -d '\r'; }
  echo "===== before ====="; show < "$sample"
  echo "===== after (tersa-clean --defaults --format 80) ====="
  "$build/src/cli/tersa-clean" --defaults --format 80 "$sample" | show
else
  echo "Nothing to run yet."
fi
