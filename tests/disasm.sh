#!/bin/sh
# The kernel in the built program is exactly a load, a compare from memory,
# a byte store of the mask and a return, and is marked as a function. And the
# check of the processor runs XGETBV, which faults where the system has not
# enabled it, only behind a branch on what CPUID said before it: in the
# program's own objects, not in the C library that may be linked with them,
# which asks the processor in its own ways.
# Where the objects hold no CPUID (link-time optimisation without fat objects
# leaves them no machine code), the linked program is read instead. What is read must hold a
# CPUID, or the check would pass without checking, unless the build assumes
# AVX-512 (ASSUMED), where the check is answered when compiled.
# settings: OBJDUMP PROGRAM ASSUMED(1|0)
# usage: disasm.sh OBJECTS   (one argument, a list as CMake joins it, with ";")
set -eu
objdump=${OBJDUMP:?} program=${PROGRAM:?} assumed=${ASSUMED:?}
IFS=';'
# shellcheck disable=SC2086 # split at the semicolons
set -- ${1-}
unset IFS
[ $# -gt 0 ] || { echo "no objects to read"; exit 2; }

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

# the machine code of the program's own objects; of the program where they
# hold no CPUID, as where they hold no machine code (objdump cannot read
# Clang's, and reads GCC's as holding none)
code=$("$objdump" -d --no-show-raw-insn "$@" 2>/dev/null || true)
read=objects
if ! echo "$code" | grep -q '[[:space:]]cpuid'; then
  code=$("$objdump" -d --no-show-raw-insn "$program")
  read=$program
  echo "the objects hold no CPUID (built for link-time optimisation?): reading $program"
fi
if ! echo "$code" | grep -q '[[:space:]]cpuid'; then
  [ "$assumed" = 1 ] || { echo "no CPUID in the $read: nothing to check"; exit 1; }
  echo "the build assumes AVX-512: no CPUID, and no XGETBV, to find"
fi

# in a function that runs both: a CPUID, then a conditional branch, then XGETBV
# (unoptimised, XGETBV has a function of its own, called behind the branch)
order=$(echo "$code" | awk '
  /^[0-9a-f]+ <.*>:$/ { f = $2; state = 0; early = 0 }
  /\tcpuid/ { if (early) print f; if (state == 0) state = 1 }
  /\tj[a-z]+ / && !/\tjmp / && state == 1 { state = 2 }
  /\txgetbv/ { if (state == 1) print f; if (state == 0) early = 1 }' | sort -u)
if [ -n "$order" ]; then
  echo "XGETBV runs before any branch on CPUID's answer in: $order"
  exit 1
fi
echo "XGETBV runs only behind a branch on CPUID's answer"
