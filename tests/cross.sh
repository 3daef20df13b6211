#!/bin/sh
# Cross-built for another target, 64-bit Arm (arm64), 32-bit x86 (i386) or
# x32 (x86-64 with 32-bit pointers, whose compiler defines __x86_64__ too),
# the program is the portable body alone on the C library, with no x86-64 file
# built in. For arm64 and i386 it prints the same line under the processor's
# emulator, and so does its Debian package, marked with that architecture
# (which the test lintian judges). x32 has no Debian architecture that the
# build names, so cpack refuses to make a package; the program runs only where
# the system runs x32 programs (with its loader where programs look for it).
# Exits 77, a skip, without the cross compiler or the emulator, or where the
# package could not be checked.
# settings: TARGET(arm64|i386|x32) CMAKE CPACK SOURCE_DIR WORK_DIR, and what package.sh takes
set -eu
arch=${TARGET:?} cmake=${CMAKE:?} cpack=${CPACK:?} src=${SOURCE_DIR:?} bin=${WORK_DIR:?}
case $arch in
  arm64) cxx=aarch64-linux-gnu-g++ emulator=qemu-aarch64 toolchain=aarch64 ;;
  i386) cxx=i686-linux-gnu-g++ emulator=qemu-i386 toolchain=i386 ;;
  x32) cxx=x86_64-linux-gnux32-g++ emulator='' toolchain=x32 ;;
  *) echo "unknown architecture: $arch"; exit 2 ;;
esac
rm -rf "$bin" # a fresh configure, and no package left from an earlier run
for tool in "$cxx" $emulator; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found"; exit 77; }
done
# the host's control-flow marking and processor choices are not the target's: keep the other flags
CXXFLAGS=$(printf '%s\n' "${CXXFLAGS-}" | sed 's/-fcf-protection[^ ]*//g; s/-m\(arch\|tune\)=[^ ]*//g')
export CXXFLAGS
mkdir -p "$bin"
log=$bin/build.log
{ "$cmake" -S "$src" -B "$bin" --toolchain "$src/cmake/$toolchain.cmake" -DBUILD_TESTING=OFF &&
  "$cmake" --build "$bin"; } >"$log" 2>&1 || { cat "$log"; exit 1; }
if grep 'object .*_amd64' "$log"; then
  echo "the $arch target was taken for x86-64"; exit 1
fi
if [ "$arch" = x32 ]; then
  ran=0
  "$bin/trelk" >/dev/null 2>&1 || ran=$?
  case $ran in
    126 | 127) echo "$bin/trelk: built, not run: this system runs no x32 program (exit $ran)" ;;
    *) sh "$src/tests/line.sh" "$bin/trelk" ;;
  esac
  if "$cpack" --config "$bin/CPackConfig.cmake" -B "$bin/package" >"$bin/cpack.log" 2>&1; then
    ls "$bin/package"; echo "cpack made a package for a target with no known Debian architecture"; exit 1
  fi
  grep -q 'No Debian architecture is known' "$bin/cpack.log" || { cat "$bin/cpack.log"; exit 1; }
  echo "cpack refuses to package for x32"
  exit 0
fi
sh "$src/tests/line.sh" "$emulator" "$bin/trelk"
status=0
BUILD_DIR=$bin CONFIG=Release WORK_DIR=$bin/package ARCH=$arch DEPENDS=none RUNNER=$emulator \
  sh "$src/tests/package.sh" ||
  status=$?
[ "$status" -ne 77 ] || echo "skipped: the $arch program runs, but its package is unchecked"
exit "$status"
