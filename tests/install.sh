#!/bin/sh
# cmake --install puts the program in bin/, its compressed manual page in
# share/man/man1/, and the copyright and the changelog in share/doc/trelk/,
# under the prefix given, or under DESTDIR and the prefix; --strip strips the
# program of its symbols and its .comment. The same holds for install folders
# given as absolute paths (ABSOLUTE_DIR/bin and ABSOLUTE_DIR/share), as some
# package managers give them: the sources are configured again so, and cpack
# packs what they hold from where they are staged, writing nothing outside its
# own folder: as a tarball, and with --deb, from that build, as a Debian
# package, where dpkg-deb is here to make it.
# settings: CMAKE CPACK BUILD_DIR CONFIG SOURCE_DIR WORK_DIR ABSOLUTE_DIR READELF RUNNER
# usage: install.sh [CMAKE_OPTION...]
#        install.sh --deb
set -eu
fail() { echo "$*"; exit 1; }
# packed GENERATOR: cpack packs the absolute folders' build, from where it stages them
packed() {
  "$cpack" --config "$work/build/CPackConfig.cmake" -C "$config" -G "$1" -B "$work/$1" >"$work/$1.log" 2>&1 ||
    { cat "$work/$1.log"; exit 1; }
  [ ! -e "$abs" ] || fail "cpack installed into $abs, outside its own folder"
}
cmake=${CMAKE:?} cpack=${CPACK:?} build=${BUILD_DIR:?} config=${CONFIG?} src=${SOURCE_DIR:?} work=${WORK_DIR:?}
abs=${ABSOLUTE_DIR:?} readelf=${READELF:?} runner=${RUNNER-}
if [ "${1-}" = --deb ]; then
  command -v dpkg-deb >/dev/null || { echo "skipped: dpkg-deb not found, so no Debian package is made"; exit 77; }
  packed DEB
  dpkg-deb -c "$work/DEB/"*.deb | grep -Fq " .$abs/bin/trelk" ||
    { dpkg-deb -c "$work/DEB/"*.deb; fail "the package lacks the program at $abs/bin"; }
  echo "absolute install folders: packed as a Debian package from where they are staged"
  exit 0
fi
rm -rf "$work" "$abs"
mkdir -p "$work"
# installed PROGRAM DOCS STRIPPED(yes|no): what an install must have put in place
installed() {
  for f in "$2/man/man1/trelk.1.gz" "$2/doc/trelk/copyright" "$2/doc/trelk/changelog.gz"; do
    [ -f "$f" ] || fail "$f: not installed"
  done
  [ ! -e "$2/lintian" ] || fail "lintian's overrides belong to the package alone"
  sections=$("$readelf" -SW "$1")
  if [ "$3" = yes ]; then
    echo "$sections" | grep -Eq '\.symtab|\.comment' && fail "$1: not stripped of its symbols and .comment"
  fi
  # shellcheck disable=SC2086 # the runner is a command or nothing
  sh "$(dirname "$0")/line.sh" $runner "$1"
}

"$cmake" --install "$build" --config "$config" --prefix "$work/plain" >"$work/plain.log"
installed "$work/plain/bin/trelk" "$work/plain/share" no
DESTDIR="$work/dest" "$cmake" --install "$build" --config "$config" --prefix /usr --strip >"$work/dest.log"
installed "$work/dest/usr/bin/trelk" "$work/dest/usr/share" yes

# Absolute folders, inside the build so that nothing is written elsewhere.
{ "$cmake" -S "$src" -B "$work/build" -DBUILD_TESTING=OFF "$@" -DCMAKE_INSTALL_PREFIX="$abs" \
  -DCMAKE_INSTALL_BINDIR="$abs/bin" -DCMAKE_INSTALL_DATAROOTDIR="$abs/share" &&
  "$cmake" --build "$work/build" --config "$config"; } >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
"$cmake" --install "$work/build" --config "$config" --strip >"$work/absolute.log"
installed "$abs/bin/trelk" "$abs/share" yes
DESTDIR="$work/destdir" "$cmake" --install "$work/build" --config "$config" --strip >"$work/destdir.log"
installed "$work/destdir$abs/bin/trelk" "$work/destdir$abs/share" yes
rm -rf "$abs"
packed TGZ
archive=$(cd "$work/TGZ" && echo trelk-*.tar.gz)
tar -tzf "$work/TGZ/$archive" | grep -Fxq "${archive%.tar.gz}$abs/bin/trelk" ||
  { tar -tzf "$work/TGZ/$archive"; fail "the archive lacks the program at $abs/bin"; }
echo "absolute install folders: installed, with DESTDIR, stripped, and packed from where they are staged"
