#!/usr/bin/env bash
# The options that `PROGRAM --help` lists and the ones the manual page's
# OPTIONS section documents must be the same, each with the same value
# placeholder ("--format normal|80"). An option added to one of them only
# fails here, with the line to add.
set -euo pipefail
program=$1 page=$2

# "  -i, --in-place   text" -> "-i, --in-place": option lines of --help,
# cut at the gap before the description.
help_options() {
  "$program" --help | sed -n 's/^  \{1,\}\(-[^ ]\([^ ]\| [^ ]\)*\).*/\1/p'
}

# The tags of the OPTIONS section of the page source: the line after each .TP,
# without its font macro, quotes and escapes (.BI \-\-profile " FILE" ->
# --profile FILE).
man_options() {
  sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$page" | sed -n '/^\.TP/{n;p}' |
    sed -e 's/^\.[A-Z]* *//' -e 's/"//g' -e 's/\\-/-/g' -e 's/\\&//g' -e 's/  */ /g' -e 's/ *$//' |
    grep -- '^-' || true
}

help_list=$(help_options | sort -u)
man_list=$(man_options | sort -u)
[ -n "$help_list" ] || { echo "no options found in '$program --help'" >&2; exit 1; }

status=0
while IFS= read -r option; do
  if ! grep -qxF -- "$option" <<<"$man_list"; then
    echo "'$option' is in '$(basename "$program") --help' but not in the OPTIONS section of $page:" >&2
    echo "  document it there (.TP, then .B with the option as --help shows it)" >&2
    status=1
  fi
done <<<"$help_list"
while IFS= read -r option; do
  if ! grep -qxF -- "$option" <<<"$help_list"; then
    echo "'$option' is in the OPTIONS section of $page but not in '$(basename "$program") --help'" >&2
    status=1
  fi
done <<<"$man_list"
[ $status -eq 0 ] && echo "$(wc -l <<<"$help_list") options agree between --help and $(basename "$page")"
exit $status
