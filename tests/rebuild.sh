#!/bin/sh
# A copy of the sources, built, then built again after a change that must be
# seen or must not be: CHECK beside, another build folder made beside its own,
# whose name begins with its name, and a touched NEWS, leave it nothing to
# compile; CHECK copyright, a changed LICENSE reaches the package's copyright
# with a plain rebuild, since the copyright line comes from LICENSE.
# settings: CHECK(beside|copyright) CMAKE SOURCE_DIR WORK_DIR GENERATOR CONFIG
# usage: rebuild.sh [CMAKE_OPTION...]
set -eu
check=${CHECK:?} cmake=${CMAKE:?} src=${SOURCE_DIR:?} work=${WORK_DIR:?} generator=${GENERATOR:?} config=${CONFIG?}
# shellcheck source=copy.sh
. "$(dirname "$0")/copy.sh"
rm -rf "$work"
tree=$work/trelk
copy "$src" "$tree"
# build LOG: the build folder built, its output in WORK_DIR/LOG and shown if it fails
build() {
  "$cmake" --build "$tree/build" --config "$config" >"$work/$1" 2>&1 || { cat "$work/$1"; exit 1; }
}
# a multi-config build of this build's configuration, whatever its name (None, say)
[ "$generator" != "Ninja Multi-Config" ] || set -- "$@" "-DCMAKE_CONFIGURATION_TYPES=$config"
"$cmake" -G "$generator" -S "$tree" -B "$tree/build" -DBUILD_TESTING=OFF "$@" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
build first.log
case $check in
  beside)
    mkdir "$tree/build-x"
    touch "$tree/build-x/CMakeCache.txt" "$tree/NEWS"
    build again.log
    ! grep 'Building .* object' "$work/again.log" || { echo "build-x/ beside build/ made it build again"; exit 1; }
    echo "build-x/ beside build/: nothing compiled again"
    ;;
  copyright)
    sed 's/^Copyright (c) .*/Copyright (c) 2026 someone else/' "$tree/LICENSE" >"$work/LICENSE"
    cp "$work/LICENSE" "$tree/LICENSE"
    build again.log
    grep -qx 'Copyright: 2026 someone else' "$tree/build/copyright" ||
      { echo "the copyright did not follow LICENSE:"; cat "$tree/build/copyright"; exit 1; }
    echo "a changed LICENSE reached the copyright"
    ;;
  *) echo "unknown check: $check"; exit 2 ;;
esac
