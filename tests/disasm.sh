#!/bin/sh
# The kernel in the built program is exactly a load, a compare from memory,
# a byte store of the mask and a return, and is marked as a function.
# usage: disasm.sh OBJDUMP PROGRAM
set -eu
objdump=$1 program=$2

want='vmovdqu64 (%rsi),%zmm16
vpcmpnltuq (%rdi),%zmm16,%k1
kmovb %k1,(%rdx)
ret'
got=$("$objdump" -d --no-show-raw-insn --disassemble=trelk "$program" |
  sed -n 's/^ *[0-9a-f]*:[[:space:]]*//p' | tr -s ' \t' ' ' | sed 's/ $//')
if [ "$got" != "$want" ]; then
  printf 'trelk disassembles to:\n%s\nexpected:\n%s\n' "$got" "$want"
  exit 1
fi

# a function symbol ("F") whose size covers the 18 bytes of the four instructions
sym=$("$objdump" -t "$program" | awk '$NF == "trelk" && $3 == "F" && $4 == ".text" { print $5 }')
if [ "$sym" != 0000000000000012 ]; then
  "$objdump" -t "$program" | awk '$NF == "trelk"'
  exit 1
fi
echo "trelk: load, compare, store, return"
