#!/bin/sh
# The same sources, built in the same way in three layouts, give the same
# program, the same package and the same source package, byte for byte,
# whatever else differs between the builds as it does between machines and
# clones (the generator, umask, time zone, locale and LANGUAGE, filesystem,
# the files' times and modes):
#   one:   inside the sources, in build/, with this build's generator;
#   two:   a copy of the sources at another depth, under a space, a letter
#          outside ASCII and what a shell reads, built inside them in build/
#          with Ninja Multi-Config, beside another build folder, rel/;
#   three: outside the sources, reached through a symlink, on tmpfs where one
#          can be had (a directory's size there is not the disk's), the sources
#          in trelk-1.0.0/ and the build in trelk/, with the third generator.
# A program with debugging information records where it was built, unless the
# flags map the folders, as distributions build: there (MAPPED 1, where the
# program has debugging information or the flags map the folders) each
# layout's flags map its own sources' folder to . in place of any map of this
# build's, as dpkg-buildflags does; two lies where such a map can be given
# (ASCII letters, no space, nor anything a shell reads, as WORK_DIR must be);
# and three, whose build folder lies beside its sources, not at the same place
# within them, is left out of the program's and package's comparison.
# Time comes from SOURCE_DATE_EPOCH: as given, else the last commit's.
# settings: CMAKE CPACK SOURCE_DIR WORK_DIR GENERATOR CONFIG READELF PROGRAM MAPPED(1|0)
# usage: reproduce.sh [CMAKE_OPTION...]
#        reproduce.sh --clean    (removes what a stopped run left on tmpfs)
set -eu
work=${WORK_DIR:?}

# tmpfs: an existing mount that can be written, with a folder named after the
# work folder, so that what a stopped run left is found
shm=
for dir in /dev/shm "${XDG_RUNTIME_DIR-}" /run/shm; do
  if [ -n "$dir" ] && [ -d "$dir" ] && [ -w "$dir" ] && [ "$(stat -f -c %T "$dir")" = tmpfs ]; then
    shm=$dir/trelk-reproduce-$(printf '%s' "$work" | cksum | cut -d ' ' -f 1)
    break
  fi
done
[ -z "$shm" ] || rm -rf "$shm"
if [ "${1-}" = --clean ]; then
  rm -f "$work/three"
  exit 0
fi

src=${SOURCE_DIR:?}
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
cmake=${CMAKE:?} cpack=${CPACK:?} generator=${GENERATOR:?} config=${CONFIG?} readelf=${READELF:?}
own=${PROGRAM:?} mapped=${MAPPED:?}
[ "$mapped" = 1 ] || ! "$readelf" -SW "$own" | grep -q '\.debug_info' ||
  { echo "$own has debugging information, which the build did not say (MAPPED 0)"; exit 1; }
rm -rf "$work"
mkdir -p "$work"

# shellcheck source=copy.sh
. "$(dirname "$0")/copy.sh"

# Where the layouts are mapped, the flags less their own maps.
cxxflags=
if [ "$mapped" = 1 ]; then
  set -f # the flags' words, not patterns
  for option do
    shift
    case $option in
      -DCMAKE_CXX_FLAGS=* | -DCMAKE_ASM_FLAGS=*)
        name=${option%%=*} kept=
        for word in ${option#*=}; do
          case $word in
            -fdebug-prefix-map=* | -ffile-prefix-map=*) ;;
            *) kept="$kept $word" ;;
          esac
        done
        [ "$name" = -DCMAKE_ASM_FLAGS ] || cxxflags=$kept
        [ "$name" = -DCMAKE_CXX_FLAGS ] || set -- "$@" "$name=$kept"
        ;;
      *) set -- "$@" "$option" ;;
    esac
  done
  set +f
fi

# step UMASK TZ LOCALE GENERATOR SOURCES BUILD_DIR configure|make [CMAKE_OPTION...]:
# one step of a build with those settings, configuring (where the layouts are
# mapped, with a map of SOURCES), or building and making the package and the
# source package, its output kept in BUILD_DIR/steps.log and shown if it fails
step() (
  umask "$1"
  TZ=$2 LC_ALL=$3 LANGUAGE=ru:es
  export TZ LC_ALL LANGUAGE
  g=$4 s=$5 b=$6 what=$7
  shift 7
  mkdir -p "$b"
  {
    if [ "$what" = configure ]; then
      # a multi-config build of this build's configuration, whatever its name (None, say)
      [ "$g" != "Ninja Multi-Config" ] || set -- "$@" "-DCMAKE_CONFIGURATION_TYPES=$config"
      [ "$mapped" = 0 ] || set -- "$@" "-DCMAKE_CXX_FLAGS=$cxxflags -ffile-prefix-map=$s=."
      "$cmake" -G "$g" -S "$s" -B "$b" -DBUILD_TESTING=OFF "$@"
    else
      "$cmake" --build "$b" --config "$config" && cd "$b" &&
        { [ -z "$debs" ] || "$cpack" -C "$config" -B "$b/package"; } &&
        "$cpack" --config CPackSourceConfig.cmake -B "$b/source"
    fi
  } >>"$b/steps.log" 2>&1 || { cat "$b/steps.log"; exit 1; }
)
# built LAYOUT: where the program is; a multi-config generator puts it in a
# folder of its configuration's name
built() {
  if [ -f "$1/$config/trelk" ]; then echo "$1/$config/trelk"; else echo "$1/trelk"; fi
}

# The Debian package, where dpkg-deb is here to make it.
debs=yes
command -v dpkg-deb >/dev/null || debs=

# The three generators, this build's own first, where Ninja is here.
if command -v ninja >/dev/null; then
  case $generator in
    "Ninja Multi-Config") gen_two="Unix Makefiles" gen_three=Ninja ;;
    Ninja) gen_two="Ninja Multi-Config" gen_three="Unix Makefiles" ;;
    *) gen_two="Ninja Multi-Config" gen_three=Ninja ;;
  esac
else
  gen_two=$generator gen_three=$generator
  echo "skipped a part: ninja is not here, so all three were built with $generator"
fi

if [ -n "$shm" ]; then
  mkdir "$shm"
  trap 'rm -rf "$shm"' EXIT
  ln -s "$shm" "$work/three"
else
  mkdir "$work/on-disk"
  ln -s on-disk "$work/three"
fi
# Spanish where its locale can be loaded: asked of the locale itself, since
# `locale -a` may list one that LOCPATH hides
spanish=es_ES.UTF-8
[ "$(LC_ALL=$spanish locale charmap 2>/dev/null)" = UTF-8 ] || spanish=C.UTF-8

one=$work/one/trelk two="$work/two/at/another dépth (Tom's) & {a} \$x/trelk" three=$work/three
# where a map must carry it, a path of the letters dpkg-buildflags maps (Clang's assembler
# reads a letter outside ASCII from the line markers as an escape, which no map matches)
[ "$mapped" = 0 ] || two=$work/two/at/another/depth/trelk
copy "$src" "$one"
(umask 0002 && copy "$src" "$two")
mkdir "$two/rel" && touch "$two/rel/CMakeCache.txt" "$two/rel/built"
(umask 0077 && copy "$src" "$three/trelk-1.0.0")
# the three at once
{ step 0022 UTC C.UTF-8 "$generator" "$one" "$one/build" configure "$@" &&
  step 0022 UTC C.UTF-8 "$generator" "$one" "$one/build" make; } &
a=$!
{ step 0002 Pacific/Kiritimati "$spanish" "$gen_two" "$two" "$two/build" configure "$@" &&
  step 0002 Pacific/Kiritimati "$spanish" "$gen_two" "$two" "$two/build" make; } &
b=$!
{ step 0077 America/St_Johns C.UTF-8 "$gen_three" "$three/trelk-1.0.0" "$three/trelk" configure "$@" &&
  step 0077 America/St_Johns C.UTF-8 "$gen_three" "$three/trelk-1.0.0" "$three/trelk" make; } &
c=$!
failed=0
for job in "$a" "$b" "$c"; do
  wait "$job" || failed=1
done
[ "$failed" -eq 0 ] || exit 1

echo "generators: $generator, $gen_two, $gen_three"
for layout in "$one" "$two" "$three"; do
  echo "$layout: $(stat -f -c %T "$layout")"
done
[ "$spanish" != C.UTF-8 ] || echo "skipped a part: es_ES.UTF-8 cannot be loaded here, so two was built in C.UTF-8 as well"
if [ -z "$shm" ]; then
  echo "skipped a part: no tmpfs can be written here, so all three were built on one filesystem"
elif [ "$(stat -f -c %T "$work")" = tmpfs ]; then
  echo "skipped a part: $work is on tmpfs too, so all three were built on tmpfs"
fi
if [ -n "$debs" ]; then
  deb=$(cd "$one/build/package" && echo *.deb)
  [ -f "$one/build/package/$deb" ] || { echo "no package was made"; exit 1; }
else
  echo "skipped a part: dpkg-deb not found, so no Debian package is made or compared"
fi
tarball=source/$(cd "$one/build/source" && echo trelk-*.tar.gz)
status=0
# same FILE FILE [FILE]: all the same bytes as the first
same() {
  sha256sum "$@"
  first=$1
  shift
  for other do
    cmp "$first" "$other" || status=1
  done
}
program=$(built "$one/build")
if [ "$mapped" = 1 ]; then
  echo "each layout mapped its sources' folder to . (the program has debugging information, or the flags map the folders): two lay at a path of ASCII letters alone, and three's program and package, built beside its sources, are not compared"
  same "$program" "$(built "$two/build")"
  [ -z "$debs" ] || same "$one/build/package/$deb" "$two/build/package/$deb"
else
  same "$program" "$(built "$two/build")" "$(built "$three/trelk")"
  [ -z "$debs" ] || same "$one/build/package/$deb" "$two/build/package/$deb" "$three/trelk/package/$deb"
fi
same "$one/build/$tarball" "$two/build/$tarball" "$three/trelk/$tarball"
built=$(tar -tzf "$one/build/$tarball" | grep -E '/(out|rel|build)/|CMakeCache\.txt' || true)
[ -z "$built" ] || { echo "the source package holds a build folder: $built"; status=1; }

exit $status
