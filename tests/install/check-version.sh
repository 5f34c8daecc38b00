#!/usr/bin/env bash
# The metainfo's newest release and the manual pages name the project's version.
set -euo pipefail
version=$1 metainfo=$2
shift 2
status=0
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
if [ "$release" != "$version" ]; then
  echo "$metainfo: newest release is '$release', the project is $version: add a <release>" >&2
  status=1
fi
for page in "$@"; do
  if ! head -n 1 "$page" | grep -qF "\"Tersa $version\""; then
    echo "$page: the .TH line does not name \"Tersa $version\"" >&2
    status=1
  fi
done
exit $status
