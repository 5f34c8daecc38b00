# shellcheck shell=bash
# What bench/compare.sh and bench/compare-mail.sh share: tool checks, a
# scratch folder removed on exit, generated inputs at a size and a tenth of
# it, and peak memory. Sourced, not run.

# Stops with the package hint when one of the commands is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" > /dev/null || { echo "missing: $tool (run: make deps)" >&2; exit 1; }
  done
}

# Stops when one of the programs has not been built.
require_built() {
  local exe
  for exe in "$@"; do
    [ -x "$exe" ] || { echo "build first: make build ($exe)" >&2; exit 1; }
  done
}

# Sets $work to a fresh folder that goes away when the script ends.
make_work() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# generate_inputs GENERATOR SIZE_MB FULL SMALL: the generator's output at
# SIZE_MB into FULL and at a tenth of it into SMALL, for the time per MB.
generate_inputs() {
  "$1" "$2" > "$3"
  "$1" "$(python3 -c "print($2 / 10)")" > "$4"
}

# Peak resident memory of one run of the command, in KB.
peak_kb() {
  /usr/bin/time -v "$@" 2>&1 > /dev/null | awk -F: '/Maximum resident/ { gsub(/ /, "", $2); print $2 }'
}
