# The program built for 64-bit Arm (the portable body alone) prints the same line
# under qemu-aarch64. Exits 77, a skip, without the cross compiler or the emulator.
# usage: cross.sh CMAKE SOURCE_DIR BINARY_DIR
set -eu
cmake=$1 src=$2 bin=$3
for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found"; exit 77; }
done
# x86's control-flow marking has no meaning on Arm: keep the other flags
CXXFLAGS=$(printf '%s\n' "${CXXFLAGS-}" | sed 's/-fcf-protection[^ ]*//g')
export CXXFLAGS
rm -rf "$bin" # a fresh configure, so that the flags above are the ones used
"$cmake" -S "$src" -B "$bin" --toolchain "$src/cmake/aarch64.cmake" -DBUILD_TESTING=OFF
"$cmake" --build "$bin"
sh "$src/tests/line.sh" qemu-aarch64 "$bin/trelk"
