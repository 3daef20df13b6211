#!/bin/sh
# Every archive generator that CPack has here makes a package of the build
# that holds what `cmake --install` puts in place, in one folder named for the
# version and the target's architecture; the tarball with the modes the install
# gives, and the program unpacked from it prints the line. The source package
# holds every file that git tracks, and neither the repository nor a build
# folder.
# settings: CMAKE CPACK BUILD_DIR CONFIG WORK_DIR VERSION ARCH SOURCE_DIR [RUNNER]
set -eu
cmake=${CMAKE:?} cpack=${CPACK:?} build=${BUILD_DIR:?} config=${CONFIG?} work=${WORK_DIR:?} version=${VERSION:?}
arch=${ARCH:?} src=${SOURCE_DIR:?} runner=${RUNNER-}
fail() { echo "$*"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
# pack CONFIG DIR [CPACK_OPTION...]: cpack with CONFIG into WORK_DIR/DIR, under
# the umask many systems give their users; its exit status
pack() {
  file=$1 dir=$2
  shift 2
  (umask 0002 && "$cpack" --config "$build/$file" -C "$config" -B "$work/$dir" "$@") >"$work/$dir.log" 2>&1
}
# packed CONFIG DIR [CPACK_OPTION...]: the same, which must succeed
packed() {
  pack "$@" || { cat "$work/$2.log"; exit 1; }
}
top=trelk-$version-Linux-$arch
want="bin/trelk
share/doc/trelk/changelog.gz
share/doc/trelk/copyright
share/man/man1/trelk.1.gz"
# holds ARCHIVE FILES: what ARCHIVE holds is what was installed
holds() {
  [ "$2" = "$want" ] || fail "$1 holds
$2
instead of
$want"
}

# The tarball as cpack makes it, installing the build. Each generator installs
# it alike (and each takes seconds to ask the build whether it is up to date),
# so the others are given what the install put in place.
packed CPackConfig.cmake binary -G TGZ
"$cmake" --install "$build" --config "$config" --prefix "$work/stage" --strip >/dev/null
packed CPackConfig.cmake others -G '7Z;STGZ;TBZ2;TXZ;TZ;TZST;ZIP' -D CPACK_INSTALL_CMAKE_PROJECTS= \
  -D "CPACK_INSTALLED_DIRECTORIES=$work/stage;."
for archive in "binary/$top.tar.gz" "others/$top.7z" "others/$top.tar.bz2" "others/$top.tar.xz" \
  "others/$top.tar.Z" "others/$top.tar.zst" "others/$top.zip"; do
  [ -f "$work/$archive" ] || { ls "$work/binary" "$work/others"; fail "no $archive"; }
  holds "$archive" "$("$cmake" -E tar tf "$work/$archive" | grep -v '/$' | sed "s|^$top/||" | sort)"
done
# the self-extracting one, run as its users run it
mkdir "$work/stgz"
sh "$work/others/$top.sh" --prefix="$work/stgz" --skip-license --exclude-subdir >/dev/null
holds "$top.sh" "$(cd "$work/stgz" && find . -type f | sed 's|^\./||' | sort)"

# CPack's own search reads [ ] in a path as a pattern: cpack says so and fails
# rather than make an empty archive
if pack CPackConfig.cmake '[1]' -G TGZ; then
  fail "cpack made a package in $work/[1]: $(tar -tzf "$work/[1]/$top.tar.gz" | wc -l) entries"
fi
grep -q 'cpack cannot package from' "$work/[1].log" || { cat "$work/[1].log"; fail "no reason given"; }
echo "cpack refuses to package in $work/[1]"

tarball=$work/binary/$top.tar.gz
modes=$(tar -tvzf "$tarball" | awk '
  $1 ~ /^d/ && $1 != "drwxr-xr-x" { print }
  $NF ~ /\/bin\/trelk$/ && $1 != "-rwxr-xr-x" { print }
  $1 ~ /^-/ && $NF !~ /\/bin\/trelk$/ && $1 != "-rw-r--r--" { print }')
[ -z "$modes" ] || fail "$tarball: modes not 0755 for directories and the program, 0644 for the rest: $modes"
mkdir "$work/tgz"
tar -C "$work/tgz" -xzf "$tarball"
# shellcheck disable=SC2086 # the runner is a command or nothing
sh "$(dirname "$0")/line.sh" $runner "$work/tgz/$top/bin/trelk"

packed CPackSourceConfig.cmake source
tarball=$work/source/trelk-$version.tar.gz
[ -f "$tarball" ] || { ls "$work/source"; fail "no $tarball"; }
list=$(tar -tzf "$tarball")
built=$(echo "$list" | grep -E '(^|/)(\.git|CMakeCache\.txt)(/|$)' || true)
[ -z "$built" ] || fail "$tarball holds a repository or a build folder: $built"
# shellcheck source=checkout.sh
. "$(dirname "$0")/checkout.sh"
known=0
checkout "$src" || known=$?
case $known in
  0)
    tracked=$(git -C "$src" -c core.quotePath=off ls-files)
    [ -n "$tracked" ] || fail "git tracks no file in $src"
    missing=$(echo "$tracked" | sed "s|^|trelk-$version/|" | grep -vxF "$list" || true)
    [ -z "$missing" ] || fail "$tarball lacks $missing"
    echo "$tarball: the $(echo "$tracked" | wc -l) files that git tracks, and no build"
    ;;
  1) echo "skipped a part: $src is not a git checkout, so the tarball's files are unchecked" ;;
  2) echo "skipped a part: git refuses to read $src, so the tarball's files are unchecked: $why" ;;
esac
echo "7Z, STGZ, TBZ2, TGZ, TXZ, TZ, TZST and ZIP hold the install"
