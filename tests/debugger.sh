#!/bin/sh
# gdb, started in the build folder as an IDE starts it, stops in main and
# shows the lines of the C++ and of the assembler sources with no set-up: the
# debugging information names each source by its path from the build folder.
# So too in a build folder outside the sources, whose path holds a = (which
# GCC splits a map at otherwise than the assembler and Clang do).
# Where the packager's flags map the folders (MAPPED 1), where the sources are
# found is theirs to say: each function must still have its lines.
# usage: debugger.sh GDB READELF CMAKE SOURCE_DIR BUILD_DIR PROGRAM WORK_DIR "FUNCTION..." MAPPED(1|0)
#                    [CMAKE_OPTION...]
set -eu
# the tools' words, which are read here, in English (gettext follows LANGUAGE in
# every locale but plain C); any letter in a file name
LC_ALL=C.UTF-8
export LC_ALL
unset LANGUAGE
gdb=$1 readelf=$2 cmake=$3 src=$4 build=$5 program=$6 work=$7 functions=$8 mapped=$9
shift 9
show=list lacks='No such file|No line number|not defined|[Nn]o symbol'
[ "$mapped" = 0 ] || show="info line" lacks='No line number|not defined|[Nn]o symbol'
"$readelf" -SW "$program" | grep -q '\.debug_info' ||
  { echo "skipped: $program has no debugging information (a build without -g)"; exit 77; }

# debug BUILD_DIR PROGRAM: gdb in BUILD_DIR, at main, then each function's lines
debug() (
  dir=$1 prog=$2
  cd "$dir"
  set -- -batch -nx -ex 'set confirm off' -ex 'break main' -ex run
  for f in $functions; do
    set -- "$@" -ex "echo @@ $f\\n" -ex "$show $f"
  done
  status=0
  out=$("$gdb" "$@" "$prog" 2>&1 </dev/null) || status=$?
  if ! echo "$out" | grep -q '^Breakpoint 1, main '; then
    if [ "$status" -gt 128 ] || echo "$out" | grep -qi 'ptrace'; then
      echo "$out"; echo "skipped: gdb cannot start a program here (ptrace refused)"; exit 77
    fi
    echo "$out"; echo "gdb did not stop in main"; exit 1
  fi
  missing=$(echo "$out" | grep -E "$lacks" || true)
  [ -z "$missing" ] || { echo "$out"; echo "in $dir: $missing"; exit 1; }
  # each function's listing shows numbered lines of its source, or has a line
  for f in $functions; do
    echo "$out" | awk -v f="@@ $f" '$0 == f { on = 1; next } /^@@ / { on = 0 }
      on && (/^[0-9]+\t./ || /^Line [0-9]+ of /) { n++ } END { exit n ? 0 : 1 }' ||
      { echo "$out"; echo "in $dir: no source lines for $f"; exit 1; }
  done
  # and no compilation folder is recorded mangled (as by a map split at a = in
  # the path): each relative one leads to a folder from here; a whole path is
  # an unmapped one, or the C library's or the sanitizers' own objects'
  [ "$mapped" = 1 ] || "$readelf" --debug-dump=info "$prog" | sed -n 's/^.*DW_AT_comp_dir *:.*: //p' | sort -u |
    while IFS= read -r recorded; do
      case $recorded in
        /*) ;;
        *) [ -d "$recorded" ] || { echo "in $dir: a compilation folder recorded as $recorded"; exit 1; } ;;
      esac
    done
  echo "$out" | sed -n '/^Breakpoint 1, /{p;n;p;}'
  echo "in $dir: gdb shows the lines of $functions ($show)"
)

debug "$build" "$program"
if [ "$mapped" = 1 ]; then
  echo "skipped a part: the flags map the folders, so where the sources are found is theirs to say"
  exit 0
fi
# the same sources built outside them
rm -rf "$work"
outside=$work/o=ut
mkdir -p "$outside"
{ "$cmake" -S "$src" -B "$outside" -DBUILD_TESTING=OFF "$@" && "$cmake" --build "$outside"; } >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; exit 1; }
debug "$outside" "$outside/trelk"
