#!/bin/sh
# The same sources, built in the same way in three layouts, give the same
# program and the same package, byte for byte, whatever else differs between
# the builds as it does between machines (umask, time zone, locale, filesystem):
#   one:   inside the sources, in out/, a folder named like the start of out.cpp;
#   two:   a copy of one, at another depth and under a space and a letter
#          outside ASCII, inside it in build/;
#   three: outside the sources, reached through a symlink, on tmpfs where one
#          can be had (a directory's size there is not the disk's).
# Then a changed LICENSE reaches the package's copyright with a plain rebuild.
# Time comes from SOURCE_DATE_EPOCH: as given, else the last commit's.
# usage: reproduce.sh CMAKE CPACK SOURCE_DIR WORK_DIR [CMAKE_OPTION...]
set -eu
# the tools' words, which are read here, in English (gettext follows LANGUAGE in
# every locale but plain C); any letter in a file name
LC_ALL=C.UTF-8
export LC_ALL
unset LANGUAGE
cmake=$1 cpack=$2 src=$3 work=$4
shift 4
if [ -z "${SOURCE_DATE_EPOCH-}" ]; then
  # shellcheck source=checkout.sh
  . "$(dirname "$0")/checkout.sh"
  known=0
  checkout "$src" || known=$?
  case $known in
    1) echo "skipped: SOURCE_DATE_EPOCH is not set and $src is not a git checkout"; exit 77 ;;
    2) echo "skipped: SOURCE_DATE_EPOCH is not set and git refuses to read $src: $why"; exit 77 ;;
  esac
  SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
[ ! -f "$src/CMakeCache.txt" ] ||
  { echo "skipped: $src is itself a build folder: the sources cannot be told from what was built"; exit 77; }
rm -rf "$work"
mkdir -p "$work"

# The sources alone: no repository, and no build folder whatever its name (each
# holds a CMakeCache.txt), nor this test's own work, which lies in one.
copy() {
  mkdir -p "$2"
  tar -C "$1" --exclude-tag-all=CMakeCache.txt --exclude=./.git -cf - . | tar -C "$2" -xf -
  left=$(find "$2" -name CMakeCache.txt)
  [ -z "$left" ] || { echo "a build folder was copied with the sources: $left"; exit 1; }
}

# step UMASK TZ LOCALE SOURCES BUILD_DIR configure|make [CMAKE_OPTION...]: one
# step of a build with those settings, configuring or building and packaging,
# its output kept in BUILD_DIR/steps.log and shown if it fails
step() (
  umask "$1"
  TZ=$2 LC_ALL=$3
  export TZ LC_ALL
  s=$4 b=$5 what=$6
  shift 6
  mkdir -p "$b"
  {
    if [ "$what" = configure ]; then
      "$cmake" -S "$s" -B "$b" -DBUILD_TESTING=OFF "$@"
    else
      "$cmake" --build "$b" && cd "$b" && "$cpack" -B "$b/package"
    fi
  } >>"$b/steps.log" 2>&1 || { cat "$b/steps.log"; exit 1; }
)

# tmpfs: an existing mount that can be written
shm=
for dir in /dev/shm "${XDG_RUNTIME_DIR-}" /run/shm; do
  if [ -n "$dir" ] && [ -d "$dir" ] && [ -w "$dir" ] && [ "$(stat -f -c %T "$dir")" = tmpfs ]; then
    # named after this work folder, so that what a killed run left is removed by the next
    shm=$dir/trelk-reproduce-$(printf '%s' "$work" | cksum | cut -d ' ' -f 1)
    break
  fi
done
if [ -n "$shm" ]; then
  rm -rf "$shm"
  mkdir "$shm"
  trap 'rm -rf "$shm"' EXIT
  ln -s "$shm" "$work/three"
else
  mkdir "$work/on-disk"
  ln -s on-disk "$work/three"
fi
# Spanish where its locale is installed
spanish=es_ES.UTF-8
locale -a | grep -qix 'es_ES\.utf-\?8' || spanish=C.UTF-8

one=$work/one/trelk two="$work/two/at/another dépth/trelk" three=$work/three
copy "$src" "$one"
step 0022 UTC C.UTF-8 "$one" "$one/out" configure "$@"
copy "$one" "$two" # with one's build folder, out/, in it
copy "$src" "$three/src"
# the three at once
step 0022 UTC C.UTF-8 "$one" "$one/out" make &
a=$!
{ step 0002 Pacific/Kiritimati "$spanish" "$two" "$two/build" configure "$@" &&
  step 0002 Pacific/Kiritimati "$spanish" "$two" "$two/build" make; } &
b=$!
{ step 0077 America/St_Johns C.UTF-8 "$three/src" "$three/build" configure "$@" &&
  step 0077 America/St_Johns C.UTF-8 "$three/src" "$three/build" make; } &
c=$!
failed=0
for job in "$a" "$b" "$c"; do
  wait "$job" || failed=1
done
[ "$failed" -eq 0 ] || exit 1

for layout in "$one" "$two" "$three"; do
  echo "$layout: $(stat -f -c %T "$layout")"
done
[ "$spanish" != C.UTF-8 ] || echo "es_ES.UTF-8 is not installed: two was built in C.UTF-8 as well"
if [ -z "$shm" ]; then
  echo "skipped a part: no tmpfs can be written here, so all three were built on one filesystem"
elif [ "$(stat -f -c %T "$work")" = tmpfs ]; then
  echo "skipped a part: $work is on tmpfs too, so all three were built on tmpfs"
fi
deb=$(cd "$one/out/package" && echo *.deb)
[ -f "$one/out/package/$deb" ] || { echo "no package was made"; exit 1; }
status=0
for f in trelk "package/$deb"; do
  sha256sum "$one/out/$f" "$two/build/$f" "$three/build/$f"
  for other in "$two/build" "$three/build"; do
    cmp "$one/out/$f" "$other/$f" || status=1
  done
done

# The copyright line comes from LICENSE, and a rebuild sees LICENSE change.
sed 's/^Copyright (c) .*/Copyright (c) 2026 someone else/' "$three/src/LICENSE" >"$work/LICENSE"
cp "$work/LICENSE" "$three/src/LICENSE"
"$cmake" --build "$three/build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
grep -qx 'Copyright: 2026 someone else' "$three/build/copyright" ||
  { echo "the copyright did not follow LICENSE:"; cat "$three/build/copyright"; status=1; }
exit $status
