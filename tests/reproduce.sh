#!/bin/sh
# The same sources, copied to two folders with different paths and built there
# in the same way, give the same program and the same package, byte for byte.
# Time comes from SOURCE_DATE_EPOCH: as given, else the last commit's.
# usage: reproduce.sh CMAKE CPACK SOURCE_DIR WORK_DIR [CMAKE_OPTION...]
set -eu
cmake=$1 cpack=$2 src=$3 work=$4
shift 4
if [ -z "${SOURCE_DATE_EPOCH-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct 2>/dev/null) ||
    { echo "skipped: SOURCE_DATE_EPOCH is not set and $src is not a git checkout"; exit 77; }
fi
export SOURCE_DATE_EPOCH
rm -rf "$work"
for place in one "two/at/another depth"; do
  copy=$work/$place/trelk
  mkdir -p "$copy"
  # the sources alone: no build folders, no repository
  tar -C "$src" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copy" -xf -
  "$cmake" -S "$copy" -B "$copy/out" -DBUILD_TESTING=OFF "$@" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; exit 1; }
  "$cmake" --build "$copy/out" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
  (cd "$copy/out" && "$cpack" -B "$copy/out/package" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; exit 1; }
done
one=$work/one/trelk/out two="$work/two/at/another depth/trelk/out"
deb=$(basename "$one"/package/*.deb)
status=0
for f in trelk "package/$deb"; do
  sha256sum "$one/$f" "$two/$f"
  cmp "$one/$f" "$two/$f" || status=1
done
exit $status
