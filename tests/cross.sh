#!/bin/sh
# Cross-built for another processor, 64-bit Arm (arm64) or 32-bit x86 (i386),
# the program is the portable body alone on the C library, with no x86-64 file
# built in; it prints the same line under the processor's emulator, and so does
# its Debian package, marked with that architecture, which lintian accepts.
# Exits 77, a skip, without the cross compiler or the emulator, or where the
# package could not be checked.
# usage: cross.sh arm64|i386 CMAKE CPACK SOURCE_DIR BINARY_DIR VERSION READELF
set -eu
# the tools' words, which are read here, in English
LC_ALL=C
export LC_ALL
arch=$1 cmake=$2 cpack=$3 src=$4 bin=$5 version=$6 readelf=$7
case $arch in
  arm64) cxx=aarch64-linux-gnu-g++ emulator=qemu-aarch64 toolchain=aarch64 ;;
  i386) cxx=i686-linux-gnu-g++ emulator=qemu-i386 toolchain=i386 ;;
  *) echo "unknown architecture: $arch"; exit 2 ;;
esac
for tool in "$cxx" "$emulator"; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found"; exit 77; }
done
# the host's control-flow marking and processor choices are not the target's: keep the other flags
CXXFLAGS=$(printf '%s\n' "${CXXFLAGS-}" | sed 's/-fcf-protection[^ ]*//g; s/-m\(arch\|tune\)=[^ ]*//g')
export CXXFLAGS
rm -rf "$bin" # a fresh configure, so that the flags above are the ones used
mkdir -p "$bin"
log=$bin/build.log
{ "$cmake" -S "$src" -B "$bin" --toolchain "$src/cmake/$toolchain.cmake" -DBUILD_TESTING=OFF &&
  "$cmake" --build "$bin"; } >"$log" 2>&1 || { cat "$log"; exit 1; }
if grep 'object .*_amd64' "$log"; then
  echo "the $arch target was taken for x86-64"; exit 1
fi
sh "$src/tests/line.sh" "$emulator" "$bin/trelk"
status=0
sh "$src/tests/package.sh" "$cpack" "$bin" "$bin/package" "$version" "$arch" none "$readelf" "$emulator" ||
  status=$?
[ "$status" -ne 77 ] || echo "skipped: the $arch program runs, but its package is unchecked"
exit "$status"
