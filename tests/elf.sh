#!/bin/sh
# The linked program is position-independent, keeps a non-executable stack,
# has no segment both writable and executable and no text relocations, and is
# static when built so. Without the C library nothing applies relocations, so
# it must have none; with them, RELRO must be full.
# settings: READELF PROGRAM STATIC(1|0) LIBC(1|0)    (CMake's $<BOOL:...>)
set -eu
readelf=${READELF:?} program=${PROGRAM:?} static=${STATIC-} libc=${LIBC-}
fail() { echo "$program: $*"; exit 1; }
for b in "$static" "$libc"; do
  case $b in 0|1) ;; *) echo "STATIC and LIBC are 1 or 0, not '$b'"; exit 2 ;; esac
done
on() { [ "$1" = 1 ]; }

header=$("$readelf" -hW "$program")
segments=$("$readelf" -lW "$program")
dynamic=$("$readelf" -dW "$program")
relocations=$("$readelf" -rW "$program")

echo "$header" | grep -q 'Type:[[:space:]]*DYN' || fail "not position-independent"
echo "$segments" | grep -Eq 'GNU_STACK( +[^ ]+){5} +RW ' || fail "stack is not RW only"
# the flags are the fields between the sizes and the alignment
wx=$(echo "$segments" | awk '/^ *[A-Z_]+ +0x/ { f = ""; for (i = 7; i < NF; i++) f = f $i; if (f ~ /W/ && f ~ /E/) print }')
[ -z "$wx" ] || fail "a segment is both writable and executable: $wx"
echo "$dynamic" | grep -q TEXTREL && fail "has text relocations"
if on "$static"; then
  echo "$segments" | grep -q INTERP && fail "has an interpreter, not static"
  echo "$dynamic" | grep -q NEEDED && fail "needs shared libraries, not static"
else
  echo "$segments" | grep -q INTERP || fail "has no interpreter, not dynamic"
fi
if on "$libc"; then
  echo "$segments" | grep -q GNU_RELRO || fail "no RELRO segment"
  echo "$dynamic" | grep -Eq 'FLAGS.*BIND_NOW' || fail "not bound now, RELRO is partial"
else
  echo "$relocations" | grep -q 'no relocations' ||
    { echo "$relocations"; fail "has relocations, and nothing applies them"; }
  echo "$program: no relocations, so RELRO has nothing to protect: not checked"
fi
echo "$program: hardened as expected"
