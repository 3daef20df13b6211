# Built with -fcf-protection, the kernel's object carries the x86 feature note for
# IBT and SHSTK, so it does not take that marking away from the program it joins,
# and it is still the same four instructions.
# usage: cet.sh ASSEMBLER READELF OBJDUMP SOURCE WORK_DIR
set -eu
as=$1 readelf=$2 objdump=$3 src=$4 work=$5
mkdir -p "$work"
"$as" -fcf-protection -c "$src" -o "$work/cet.o"
"$readelf" -n "$work/cet.o" | grep -q 'x86 feature: IBT, SHSTK' ||
  { "$readelf" -n "$work/cet.o"; echo "no IBT and SHSTK property note"; exit 1; }
count=$("$objdump" -d "$work/cet.o" | grep -c '^ *[0-9a-f]*:')
[ "$count" -eq 4 ] || { "$objdump" -d "$work/cet.o"; echo "expected 4 instructions"; exit 1; }
echo "the kernel's object is marked for IBT and SHSTK"
