#!/bin/sh
# The source package holds the project's files and nothing else, and making it
# changes nothing outside. A copy of the sources is given what a contributor's
# tree gathers: notes, clangd's index and its link to a build's commands, an
# Emacs lock and autosave, a vim swap file, a backup, a build folder, a symlink
# to a private folder outside and one that leads nowhere. In a git checkout
# the package holds what git tracks; in a copy that is none, what is there but
# the build folder and the leftovers. Either way the members are in order of
# their names, the symlinks are packed as symlinks, and the private folder
# keeps its mode.
# usage: source.sh CMAKE CPACK SOURCE_DIR WORK_DIR VERSION
set -eu
# the tools' words, which are read here, in English (gettext follows LANGUAGE in
# every locale but plain C); any letter in a file name
LC_ALL=C.UTF-8
export LC_ALL
unset LANGUAGE
cmake=$1 cpack=$2 src=$3 work=$4 version=$5
fail() { echo "$*"; exit 1; }
rm -rf "$work"
tree=$work/tree
mkdir -p "$tree" "$work/private/sub"
chmod 0700 "$work/private" "$work/private/sub"
# shellcheck source=copy.sh
. "$(dirname "$0")/copy.sh"
copy "$src" "$tree"
ln -s ../private "$tree/link"
ln -s nowhere "$tree/dangling"
files=$(cd "$tree" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)

# configured before the leftovers, which it must not read
"$cmake" -S "$tree" -B "$tree/build" -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
echo note >"$tree/notes.txt"
mkdir -p "$tree/.cache/clangd/index"
touch "$tree/.cache/clangd/index/main.idx" "$tree/.main.cpp.swp" "$tree/#main.cpp#" "$tree/main.cpp~"
ln -s build/nothing.json "$tree/compile_commands.json"
ln -s user@host.1234:1 "$tree/.#main.cpp"

# packed WANT HOW: the source package holds the files WANT lists, its symlinks
# as they were, and the private folder is as it was
packed() {
  rm -rf "$work/package"
  (cd "$tree/build" && "$cpack" --config CPackSourceConfig.cmake -B "$work/package") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "$2: cpack failed"; }
  tarball=$work/package/trelk-$version.tar.gz
  held=$(tar -tzf "$tarball" | grep -v '/$' | sed "s|^trelk-$version/||" | LC_ALL=C sort)
  [ "$held" = "$1" ] || fail "$2: the source package holds
$(echo "$held" | grep -vxF "$1")
and lacks
$(echo "$1" | grep -vxF "$held")"
  # by name in each folder, depth first, as tar --sort=name gives it, whatever
  # order the filesystem lists them in
  order=$(tar -tzf "$tarball" | tr / '\001')
  [ "$order" = "$(echo "$order" | LC_ALL=C sort)" ] || fail "$2: the members are not in order of their names"
  tar -tvzf "$tarball" | grep -q "^l.* trelk-$version/link -> \.\./private$" ||
    fail "$2: link is not packed as a symlink to ../private"
  tar -tvzf "$tarball" | grep -q "^l.* trelk-$version/dangling -> nowhere$" ||
    fail "$2: dangling is not packed as a symlink that leads nowhere"
  modes=$(stat -c %a "$work/private" "$work/private/sub" | tr '\n' ' ')
  [ "$modes" = "700 700 " ] || fail "$2: making the package changed the private folders' modes to $modes"
  echo "$2: the $(echo "$1" | wc -l) files of the sources, symlinks as they are, nothing outside changed"
}

if command -v git >/dev/null; then
  git -C "$tree" init -q
  (cd "$tree" && echo "$files" | git --literal-pathspecs add --force --pathspec-from-file=-)
  packed "$files" "a git checkout"
  rm -rf "$tree/.git"
else
  echo "skipped a part: git was not found, so the package of a git checkout is not made"
fi
packed "$(printf '%s\nnotes.txt\n' "$files" | LC_ALL=C sort)" "outside a git checkout"
