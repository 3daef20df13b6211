#!/bin/sh
# The program built for 64-bit Arm (the portable body alone) prints the same line
# under qemu-aarch64, and so does its Debian package, which lintian accepts.
# Exits 77, a skip, without the cross compiler or the emulator.
# usage: cross.sh CMAKE CPACK SOURCE_DIR BINARY_DIR VERSION READELF
set -eu
cmake=$1 cpack=$2 src=$3 bin=$4 version=$5 readelf=$6
for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found"; exit 77; }
done
# x86's control-flow marking and processor choices have no meaning on Arm: keep the other flags
CXXFLAGS=$(printf '%s\n' "${CXXFLAGS-}" | sed 's/-fcf-protection[^ ]*//g; s/-m\(arch\|tune\)=[^ ]*//g')
export CXXFLAGS
rm -rf "$bin" # a fresh configure, so that the flags above are the ones used
"$cmake" -S "$src" -B "$bin" --toolchain "$src/cmake/aarch64.cmake" -DBUILD_TESTING=OFF
"$cmake" --build "$bin"
sh "$src/tests/line.sh" qemu-aarch64 "$bin/trelk"
sh "$src/tests/package.sh" "$cpack" "$bin" "$bin/package" "$version" arm64 none "$readelf" qemu-aarch64 ||
  { status=$?; [ "$status" -eq 77 ] || exit "$status"; }
