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
# usage: install.sh CMAKE CPACK BUILD_DIR CONFIG SOURCE_DIR WORK_DIR ABSOLUTE_DIR READELF RUNNER
#                   [CMAKE_OPTION...]
#        install.sh --deb CPACK CONFIG WORK_DIR ABSOLUTE_DIR
set -eu
# the tools' words, which are read here, in English (gettext follows LANGUAGE in
# every locale but plain C); any letter in a file name
LC_ALL=C.UTF-8
export LC_ALL
unset LANGUAGE
fail() { echo "$*"; exit 1; }
# packed GENERATOR: cpack packs the absolute folders' build, from where it stages them
packed() {
  "$cpack" --config "$work/build/CPackConfig.cmake" -C "$config" -G "$1" -B "$work/$1" >"$work/$1.log" 2>&1 ||
    { cat "$work/$1.log"; exit 1; }
  [ ! -e "$abs" ] || fail "cpack installed into $abs, outside its own folder"
}
if [ "$1" = --deb ]; then
  cpack=$2 config=$3 work=$4 abs=$5
  command -v dpkg-deb >/dev/null || { echo "skipped: dpkg-deb was not found, so no Debian package is made"; exit 77; }
  if grep -q 'CPACK_DEBIAN_PACKAGE_SHLIBDEPS "ON"' "$work/build/CPackConfig.cmake" &&
    printf '%s' "$abs" | LC_ALL=C grep -q '[^ -~]'; then
    # CPack reads a dynamic program's name back from file(1), which escapes such a letter
    echo "skipped: CPack's DEB generator cannot find a dynamic program under $abs, whose path holds a letter outside ASCII"
    exit 77
  fi
  packed DEB
  dpkg-deb -c "$work/DEB/"*.deb | grep -Fq " .$abs/bin/trelk" ||
    { dpkg-deb -c "$work/DEB/"*.deb; fail "the package lacks the program at $abs/bin"; }
  echo "absolute install folders: packed as a Debian package from where they are staged"
  exit 0
fi
cmake=$1 cpack=$2 build=$3 config=$4 src=$5 work=$6 abs=$7 readelf=$8 runner=$9
shift 9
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
