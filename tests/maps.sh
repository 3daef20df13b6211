#!/bin/sh
# A packager's own prefix map, given in CXXFLAGS alone as distributions give
# it, is what the debugging information records: the sources' folder mapped
# to where a debuginfo package puts them, and the build folder inside it with
# it, for the C++ and the assembler's objects and for what the link compiles
# again under LTO; the folder's path appears nowhere in the program.
# usage: maps.sh CMAKE READELF SOURCE_DIR WORK_DIR VERSION CXXFLAGS [CMAKE_OPTION...]
set -eu
# the tools' words, which are read here, in English (gettext follows LANGUAGE in
# every locale but plain C); any letter in a file name
LC_ALL=C.UTF-8
export LC_ALL
unset LANGUAGE
cmake=$1 readelf=$2 src=$3 work=$4 version=$5 flags=$6
shift 6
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
