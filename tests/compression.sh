#!/bin/sh
# Each compression that CPack offers and dpkg-deb writes (gzip, xz, zstd) gives
# a package whose control and data members use it, with the same files, modes
# and Installed-Size as the default one; the xz one is left for the test
# lintian (xz is the one that Debian 12's lintian knows besides gzip, which
# the test package's covers). bzip2 and lzma, which dpkg-deb no longer writes
# and lintian rejects, make cpack fail with that reason and leave no package.
# Exits 77, a skip, without dpkg-deb.
# settings: CPACK BUILD_DIR CONFIG WORK_DIR VERSION ARCH
set -eu
cpack=${CPACK:?} build=${BUILD_DIR:?} config=${CONFIG?} work=${WORK_DIR:?} version=${VERSION:?} arch=${ARCH:?}
rm -rf "$work"
command -v dpkg-deb >/dev/null || { echo "skipped: dpkg-deb not found"; exit 77; }
mkdir -p "$work"
deb=trelk_${version}_$arch.deb
# pack TYPE [CPACK_OPTION...]: cpack with that compression into WORK_DIR/TYPE;
# its exit status
pack() {
  type=$1
  shift
  (umask 0002 && "$cpack" --config "$build/CPackConfig.cmake" -C "$config" -B "$work/$type" \
    -D "CPACK_DEBIAN_COMPRESSION_TYPE=$type" "$@") >"$work/$type.log" 2>&1
}
# what a package holds, as dpkg-deb lists it, and its Installed-Size
contents() {
  dpkg-deb -c "$work/$1/$deb" | awk '{ print $1, $2, $3, $NF }'
  dpkg-deb -f "$work/$1/$deb" Installed-Size
}

pack gzip || { cat "$work/gzip.log"; exit 1; }
want=$(contents gzip)
# Each installs the build alike (and takes seconds to ask the build whether it
# is up to date), so the others are given what the first one holds.
dpkg-deb -x "$work/gzip/$deb" "$work/stage"
set -- -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALLED_DIRECTORIES=$work/stage;."
for type in xz:xz zstd:zst; do
  name=${type%%:*} suffix=${type#*:}
  pack "$name" "$@" || { cat "$work/$name.log"; exit 1; }
  members=$(ar t "$work/$name/$deb" | tr '\n' ' ')
  [ "$members" = "debian-binary control.tar.$suffix data.tar.$suffix " ] ||
    { echo "$name: the package's members are $members"; exit 1; }
  got=$(contents "$name")
  [ "$got" = "$want" ] || { printf '%s holds\n%s\ninstead of\n%s\n' "$name" "$got" "$want"; exit 1; }
  echo "$name: $members, the same files and Installed-Size"
done

for name in bzip2 lzma; do
  if pack "$name" "$@"; then
    echo "cpack made a package with $name"; exit 1
  fi
  # the whole refusal, with its advice, however CMake folds its lines
  tr -s ' \n' '  ' <"$work/$name.log" |
    grep -q "dpkg-deb no longer writes a data.tar.* and lintian rejects one: set CPACK_DEBIAN_COMPRESSION_TYPE to gzip, xz or zstd" ||
    { cat "$work/$name.log"; exit 1; }
  [ ! -e "$work/$name/$deb" ] || { echo "$name: a package was left behind"; exit 1; }
  echo "$name: refused, no package left"
done
