#!/bin/sh
# Built for 32-bit x86 on an x86-64 host (-m32), the program is not taken for
# x86-64: it is the portable body on the C library, and prints the same line
# under qemu-i386. Exits 77, a skip, without a compiler that can build for -m32
# (g++-multilib, which Debian 12 cannot install beside the Arm cross compiler)
# or without the emulator.
# usage: m32.sh CMAKE CXX SOURCE_DIR BINARY_DIR
set -eu
cmake=$1 cxx=$2 src=$3 bin=$4
command -v qemu-i386 >/dev/null || { echo "skipped: qemu-i386 not found"; exit 77; }
mkdir -p "$bin"
printf '#include <cerrno>\n#include <unistd.h>\nint main() { return errno; }\n' >"$bin/probe.cpp"
"$cxx" -m32 "$bin/probe.cpp" -o "$bin/probe" 2>/dev/null ||
  { echo "skipped: $cxx cannot build for -m32 (needs g++-multilib)"; exit 77; }
# the host's flags for x86-64 only, such as -march, stay out
CXXFLAGS="$(printf '%s\n' "${CXXFLAGS-}" | sed 's/-m\(arch\|tune\)=[^ ]*//g') -m32"
export CXXFLAGS LDFLAGS=-m32
rm -rf "$bin"
"$cmake" -S "$src" -B "$bin" -DCMAKE_CXX_COMPILER="$cxx" -DBUILD_TESTING=OFF >"$bin.log" 2>&1 ||
  { cat "$bin.log"; exit 1; }
"$cmake" --build "$bin" >>"$bin.log" 2>&1 || { cat "$bin.log"; exit 1; }
if grep -q '_amd64' "$bin.log"; then
  cat "$bin.log"; echo "the 32-bit target was taken for x86-64"; exit 1
fi
sh "$src/tests/line.sh" qemu-i386 "$bin/trelk"
