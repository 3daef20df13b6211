#!/bin/sh
# Runs a command and checks that it writes exactly the program's line and exits 0.
# usage: line.sh COMMAND [ARGUMENT...]
set -u
command -v "$1" >/dev/null || { echo "skipped: $1 not found"; exit 77; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" >"$out"
status=$?
[ "$status" -eq 0 ] || { echo "$*: exit status $status"; exit 1; }
printf '11110010 \n' | cmp -s - "$out" || { echo "$*: wrote"; od -c "$out"; exit 1; }
echo "$*: 11110010, exit status 0"
