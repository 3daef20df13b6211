#!/bin/sh
# Each named function of the program lies inside a frame description, so that
# debuggers and profilers can unwind through it, and the entry point's says
# that the chain of frames ends there (the return address is undefined).
# settings: READELF PROGRAM
# usage: cfi.sh FUNCTION...
set -eu
readelf=${READELF:?} program=${PROGRAM:?}
frames=$("$readelf" --debug-dump=frames "$program")
symbols=$("$readelf" -sW "$program")
status=0
for f; do
  at=$(echo "$symbols" | awk -v f="$f" '$8 == f && $4 == "FUNC" { print $2; exit }')
  [ -n "$at" ] || { echo "$f: no such function"; status=1; continue; }
  # the description whose pc range holds the function's address, and its rules
  fde=$(echo "$frames" | awk -v at="$at" '
    function hex(s,  i, v) { s = tolower(s); v = 0
      for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
      return v }
    / FDE / { split($NF, r, /[=.]+/); inside = hex(r[2]) <= hex(at) && hex(at) < hex(r[3]) }
    /^$/ { inside = 0 }
    inside')
  [ -n "$fde" ] || { echo "$f (at $at): no frame description"; status=1; continue; }
  if [ "$f" = _start ]; then
    # the assembler may move the rules that open every description into a CIE of their own
    cie=$(echo "$fde" | sed -n 's/.* cie=\([0-9a-f]*\) .*/\1/p')
    rules=$(echo "$frames" | awk -v c="$cie" '$1 == c && / CIE/ { on = 1 } /^$/ { on = 0 } on'; echo "$fde")
    echo "$rules" | grep -q 'DW_CFA_undefined: r16 (rip)' ||
      { echo "$rules"; echo "_start: the return address is not marked undefined"; status=1; continue; }
  fi
  echo "$f: described"
done
exit $status
