# The linked program is position-independent, keeps a non-executable stack,
# full RELRO and no text relocations, and is static when built so.
# usage: elf.sh READELF PROGRAM STATIC(ON|OFF)
set -eu
readelf=$1 program=$2 static=$3
fail() { echo "$program: $*"; exit 1; }

header=$("$readelf" -hW "$program")
segments=$("$readelf" -lW "$program")
dynamic=$("$readelf" -dW "$program")

echo "$header" | grep -q 'Type:[[:space:]]*DYN' || fail "not position-independent"
echo "$segments" | grep -Eq 'GNU_STACK( +[^ ]+){5} +RW ' || fail "stack is not RW only"
echo "$segments" | grep -q GNU_RELRO || fail "no RELRO segment"
echo "$dynamic" | grep -Eq 'FLAGS.*BIND_NOW' || fail "not bound now, RELRO is partial"
echo "$dynamic" | grep -q TEXTREL && fail "has text relocations"
case $static in
  ON|on|1|TRUE|true)
    echo "$segments" | grep -q INTERP && fail "has an interpreter, not static"
    echo "$dynamic" | grep -q NEEDED && fail "needs shared libraries, not static" ;;
  *)
    echo "$segments" | grep -q INTERP || fail "has no interpreter, not dynamic" ;;
esac
echo "$program: hardened as expected"
