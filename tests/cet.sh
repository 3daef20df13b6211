#!/bin/sh
# Built with -fcf-protection, the kernel's object carries the x86 feature note for
# IBT and SHSTK, so it does not take that marking away from the program it joins,
# and it is still the same four instructions. Given PROGRAM, built with
# -fcf-protection, and its OBJECTS, the assembler's among them carry the note
# too; where MARKED (the build without the C library, whose start files withheld
# the note), the linked program carries the note itself, enters at a landing
# pad and prints the line.
# settings: ASSEMBLER READELF OBJDUMP KERNEL (its source) WORK_DIR [CET_PROGRAM MARKED(1|0)]
# usage: cet.sh [OBJECTS]   (CET_PROGRAM's: one argument, a list as CMake joins it, with ";")
set -eu
as=${ASSEMBLER:?} readelf=${READELF:?} objdump=${OBJDUMP:?} src=${KERNEL:?} work=${WORK_DIR:?}
program=${CET_PROGRAM-} marked=${MARKED-}
objects=${1-}
mkdir -p "$work"
"$as" -fcf-protection -c "$src" -o "$work/cet.o"
"$readelf" -n "$work/cet.o" | grep -q 'x86 feature: IBT, SHSTK' ||
  { "$readelf" -n "$work/cet.o"; echo "no IBT and SHSTK property note"; exit 1; }
count=$("$objdump" -d "$work/cet.o" | grep -c '^ *[0-9a-f]*:')
[ "$count" -eq 4 ] || { "$objdump" -d "$work/cet.o"; echo "expected 4 instructions"; exit 1; }
echo "the kernel's object is marked for IBT and SHSTK"
[ -n "$program" ] || exit 0
IFS=';'
# shellcheck disable=SC2086 # split at the semicolons
set -- $objects
unset IFS
assembled=0
for object in "$@"; do
  case $object in *.S.o) ;; *) continue ;; esac
  "$readelf" -n "$object" | grep -q 'x86 feature: IBT, SHSTK' ||
    { "$readelf" -n "$object"; echo "$object: no IBT and SHSTK property note"; exit 1; }
  assembled=$((assembled + 1))
done
[ "$assembled" -gt 0 ] || { echo "no object of the assembler's among: $*"; exit 1; }
echo "the program's $assembled objects from the assembler are marked for IBT and SHSTK"
[ "$marked" = 1 ] || exit 0

"$readelf" -n "$program" | grep -q 'x86 feature: IBT, SHSTK' ||
  { "$readelf" -n "$program"; echo "$program: no IBT and SHSTK property note"; exit 1; }
first=$("$objdump" -d --no-show-raw-insn --disassemble=_start "$program" |
  sed -n 's/^ *[0-9a-f]*:[[:space:]]*//p' | sed -n 1p)
[ "$first" = endbr64 ] || { echo "$program: _start begins with '$first', not endbr64"; exit 1; }
sh "$(dirname "$0")/line.sh" "$program"
echo "$program is marked for IBT and SHSTK"
