#!/bin/sh
# The source package holds the project's files and nothing else, and making it
# changes nothing outside. A copy of the sources is given what a contributor's
# tree gathers: notes, clangd's index and its link to a build's commands, an
# Emacs lock and autosave, a vim swap file, a backup, two build folders, notes
# whose names hold what git quotes or a pattern or a list reads (" \ ; [ ] * ?
# and letters outside ASCII), files of its own with such names (and one that
# is not UTF-8, and clash beside clash\inner), symlinks to a private folder
# outside, one relative and one absolute, and one that leads nowhere, a
# nested repository, a file of another user's, and a folder that is
# read-only. In a git checkout the package holds what git tracks (the nested
# repository, which git tracks as a link to a commit, as an empty folder);
# in a copy that is none, or one that git refuses, what is there but the
# build folder and the leftovers (other repositories' .git among them).
# Either way the members are in order of their names, owned by root, at the
# time SOURCE_DATE_EPOCH gives or their files' own, the symlinks are packed as
# symlinks, what a stopped run left where the files are staged is not packed,
# and the private folder keeps its modes: copying the sources for a test does
# not change it either. The package is made by its owner, not by root, whom a
# read-only folder does not stop: as root, with root's power over files'
# modes given up.
# settings: CMAKE CPACK SOURCE_DIR WORK_DIR VERSION
set -eu
cmake=${CMAKE:?} cpack=${CPACK:?} src=${SOURCE_DIR:?} work=${WORK_DIR:?} version=${VERSION:?}
fail() { echo "$*"; exit 1; }
# the one folder a run makes read-only, and the repository it gives to
# another user, left so where it failed (root without its power over modes
# could remove neither)
[ ! -d "$work/tree/docs" ] || chmod u+w "$work/tree/docs"
[ "$(id -u)" != 0 ] || [ ! -d "$work/tree/.git" ] || chown -R 0:0 "$work/tree/.git"
rm -rf "$work"
started=$(TZ=UTC date '+%F %T')
tree=$work/tree
mkdir -p "$work/first" "$work/private/sub"
touch "$work/private/sub/key"
chmod 0400 "$work/private/sub/key"
chmod 0700 "$work/private" "$work/private/sub"
# shellcheck source=copy.sh
. "$(dirname "$0")/copy.sh"
copy "$src" "$work/first"
ln -s ../private "$work/first/link"
ln -s "$work/private" "$work/first/absolute"
ln -s nowhere "$work/first/dangling"
# names that are only names, as the project's own: one that is not UTF-8, and
# clash beside clash\inner, which CPack's own copy could take neither of
touch "$work/first/docs/odd \\ \"q\" ü;[x]*?.txt" "$work/first/docs/$(printf 'lat\351n1')" \
  "$work/first/docs/clash" "$work/first/docs/clash\\inner"
# the links as a test's copy of the sources takes them
copy "$work/first" "$tree"
files=$(cd "$tree" && find . ! -type d | LC_ALL=C sed 's|^\./||' | LC_ALL=C sort)
# another user's file, which the package gives to root all the same
[ "$(id -u)" != 0 ] || chown 65534:65534 "$tree/README.md"
# a repository inside, with a file of its own
mkdir "$tree/nested"
echo nested >"$tree/nested/file"

# configured before the leftovers, which it must not read
"$cmake" -S "$tree" -B "$tree/build" -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
echo note >"$tree/notes.txt"
# names that are only names, as a contributor's notes and another build folder
odd='say "hi".txt
b;c
draft[old
x]y
a*
why?
back\slash
ünï 日本.txt'
printf "%s\n" "$odd" | while IFS= read -r name; do echo note >"$tree/$name"; done
mkdir "$tree/out"
touch "$tree/out/CMakeCache.txt" "$tree/out/built.o"
mkdir -p "$tree/.cache/clangd/index"
touch "$tree/.cache/clangd/index/main.idx" "$tree/.main.cpp.swp" "$tree/#main.cpp#" "$tree/main.cpp~"
ln -s build/nothing.json "$tree/compile_commands.json"
ln -s user@host.1234:1 "$tree/.#main.cpp"

# packed WANT HOW [EPOCH]: the source package, made at SOURCE_DATE_EPOCH EPOCH
# or with none, holds the files WANT lists, its symlinks as they were, and the
# private folder is as it was
packed() {
  rm -rf "$work/package"
  # what a run stopped before it removed its staged files left
  mkdir -p "$work/package/_CPack_Packages/source/trelk-$version"
  echo stale >"$work/package/_CPack_Packages/source/trelk-$version/left-by-a-stopped-run"
  chmod a-w "$tree/docs"
  # shellcheck disable=SC2086 # the command that drops root's power, or nothing
  (cd "$tree/build" && env -u SOURCE_DATE_EPOCH ${3:+SOURCE_DATE_EPOCH=$3} \
    $owner "$cpack" --config CPackSourceConfig.cmake -B "$work/package") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "$2: cpack failed"; }
  chmod u+w "$tree/docs"
  tarball=$work/package/trelk-$version.tar.gz
  # the names as bytes: one of them is not UTF-8
  held=$(tar --quoting-style=literal -tzf "$tarball" | LC_ALL=C grep -v '/$' | LC_ALL=C sed "s|^trelk-$version/||" |
    LC_ALL=C sort)
  [ "$held" = "$1" ] || fail "$2: the source package holds
$(printf "%s\n" "$held" | LC_ALL=C grep -vxF "$1")
and lacks
$(printf "%s\n" "$1" | LC_ALL=C grep -vxF "$held")"
  others=$(tar --numeric-owner -tvzf "$tarball" | awk '$2 != "0/0"')
  [ -z "$others" ] || fail "$2: members not owned by root: $others"
  # each member's time SOURCE_DATE_EPOCH's, or its file's own, which this run made
  if [ -n "${3-}" ]; then
    early=$(TZ=UTC date -d "@$3" '+%F %T') late=$early
  else
    early=$started late=$(TZ=UTC date '+%F %T')
  fi
  times=$(TZ=UTC tar --full-time -tvzf "$tarball" | awk -v early="$early" -v late="$late" '$4 " " $5 < early || $4 " " $5 > late')
  [ -z "$times" ] || fail "$2: members dated outside $early to $late: $times"
  # by name in each folder, depth first, as tar --sort=name gives it, whatever
  # order the filesystem lists them in
  order=$(tar -tzf "$tarball" | tr / '\001')
  [ "$order" = "$(printf "%s\n" "$order" | LC_ALL=C sort)" ] || fail "$2: the members are not in order of their names"
  tar -tvzf "$tarball" | grep -q "^l.* trelk-$version/link -> \.\./private$" ||
    fail "$2: link is not packed as a symlink to ../private"
  tar -tvzf "$tarball" | grep -qF " trelk-$version/absolute -> $work/private" ||
    fail "$2: absolute is not packed as a symlink to $work/private"
  tar -tvzf "$tarball" | grep -q "^l.* trelk-$version/dangling -> nowhere$" ||
    fail "$2: dangling is not packed as a symlink that leads nowhere"
  modes=$(stat -c %a "$work/private" "$work/private/sub" "$work/private/sub/key" | tr '\n' ' ')
  [ "$modes" = "700 700 400 " ] || fail "$2: the private folders' and file's modes are now $modes"
  echo "$2: the $(printf "%s\n" "$1" | wc -l) files of the sources, symlinks as they are, nothing outside changed"
}

# cpack as the files' owner: root gives up its power over modes where it can
owner=
if [ "$(id -u)" = 0 ]; then
  if setpriv --bounding-set=-dac_override,-dac_read_search true 2>/dev/null; then
    owner="setpriv --bounding-set=-dac_override,-dac_read_search --"
  else
    echo "skipped a part: root cannot give up its power over modes here (setpriv), so a read-only folder does not stop it"
  fi
fi

# outside a git checkout: what is there, less the build folders, the leftovers
# and the nested repository's .git
there=$(printf '%s\nnotes.txt\nnested/file\n%s\n' "$files" "$odd" | LC_ALL=C sort)
if command -v git >/dev/null; then
  # no one's own git settings (a safe.directory of '*' would let any checkout through)
  mkdir "$work/home"
  export HOME="$work/home" GIT_CONFIG_NOSYSTEM=1
  git -C "$tree/nested" init -q
  git -C "$tree/nested" add file
  git -C "$tree/nested" -c user.name=trelk -c user.email=trelk@example.org commit -qm nested
  git -C "$tree" init -q
  (cd "$tree" && printf "%s\n" "$files" | git --literal-pathspecs add --force --pathspec-from-file=-)
  git -C "$tree" -c advice.addEmbeddedRepo=false add nested
  packed "$files" "a git checkout" 1700000000
  tar -tzf "$tarball" | grep -qx "trelk-$version/nested/" || fail "the nested repository is not an empty folder"
  if [ "$(id -u)" = 0 ]; then
    chown -R 65534:65534 "$tree/.git"
    packed "$there" "a git checkout that git refuses"
    grep -q 'git refuses to read' "$work/cpack.log" || { cat "$work/cpack.log"; fail "git did not refuse the checkout"; }
    chown -R 0:0 "$tree/.git"
  fi
  rm -rf "$tree/.git"
else
  echo "skipped a part: git was not found, so the package of a git checkout is not made"
fi
packed "$there" "outside a git checkout"
