#!/bin/sh
# gdb stops in main and finds the lines of each function, C++ and assembler
# (lines); or, started from each place where people start it, shows those
# lines from the sources themselves (sources): the build folder, as an IDE
# starts it, the sources' root, a folder that has nothing to do with the build,
# and the program's own folder (a multi-config build's Debug/). The debugging
# information names the sources by their real paths, so each finds them with
# no set-up. The build says where it has no such test: a program without
# debugging information, and for sources, flags that map the folders.
# settings: CHECK(lines|sources) GDB READELF PROGRAM SOURCE_DIR BUILD_DIR
# usage: debugger.sh FUNCTION...
set -eu
mode=${CHECK:?} gdb=${GDB:?} readelf=${READELF:?} program=${PROGRAM:?} src=${SOURCE_DIR:?} build=${BUILD_DIR:?}
functions=$*
command -v "$gdb" >/dev/null || { echo "skipped: $gdb not found"; exit 77; }
"$readelf" -SW "$program" | grep -q '\.debug_info' ||
  { echo "$program has no debugging information, though its flags give -g"; exit 1; }
if [ "$mode" = lines ]; then
  show="info line" lacks='No line number|not defined|[Nn]o symbol'
  places=$build
else
  show=list lacks='No such file|No line number|not defined|[Nn]o symbol'
  places="$build
$src
/
$(dirname "$program")"
fi

# debug DIR: gdb started in DIR, at main, then each function's lines
debug() (
  dir=$1
  cd "$dir"
  set -- -batch -nx -ex 'set confirm off' -ex 'break main' -ex run
  for f in $functions; do
    set -- "$@" -ex "echo @@ $f\\n" -ex "$show $f"
  done
  status=0
  out=$("$gdb" "$@" "$program" 2>&1 </dev/null) || status=$?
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
  echo "in $dir: gdb shows the lines of $functions ($show)"
)

echo "$places" | sort -u | while IFS= read -r place; do
  debug "$place"
done
