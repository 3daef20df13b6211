#!/bin/sh
# A packager's own prefix map, given in CXXFLAGS alone as distributions give
# it, is what the debugging information records: the sources' folder mapped
# to where a debuginfo package puts them, and the build folder inside it with
# it, for the C++ and the assembler's objects and for what the link compiles
# again under LTO; the folder's path appears nowhere in the program.
# settings: CMAKE READELF SOURCE_DIR WORK_DIR VERSION FLAGS (the build's CXXFLAGS)
# usage: maps.sh [CMAKE_OPTION...]
set -eu
cmake=${CMAKE:?} readelf=${READELF:?} src=${SOURCE_DIR:?} work=${WORK_DIR:?} version=${VERSION:?} flags=${FLAGS-}
rm -rf "$work"
tree=$work/trelk-$version
mkdir -p "$tree"
# shellcheck source=copy.sh
. "$(dirname "$0")/copy.sh"
copy "$src" "$tree"
to=/usr/src/debug/trelk-$version
build=$tree/redhat-linux-build
{
  CXXFLAGS="$flags -fdebug-prefix-map=$tree=$to" "$cmake" -S "$tree" -B "$build" -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON "$@" &&
    "$cmake" --build "$build"
} >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }

program=$build/trelk
dirs=$("$readelf" --debug-dump=info "$program" | sed -n 's/^.*DW_AT_comp_dir *:.*: //p' | sort | uniq -c)
[ -n "$dirs" ] || { echo "$program: no compilation folder recorded"; exit 1; }
other=$(echo "$dirs" | grep -vx " *[0-9]* $to/redhat-linux-build" || true)
[ -z "$other" ] || { echo "$program: compilation folders other than $to/redhat-linux-build: $other"; exit 1; }
! grep -qaF "$tree" "$program" || { echo "$program holds its sources' path, $tree"; exit 1; }
echo "$program: every compilation folder is $to/redhat-linux-build:
$dirs"
