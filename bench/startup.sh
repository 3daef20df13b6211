#!/bin/sh
# The whole run of each program against the floor (an entry point that writes
# the line and exits): the floor plus the processor check, plus the kernel's
# instructions (where the processor has AVX-512) and plus a read of its own
# constants, the program as built by
# default, and on the C library, linked statically and dynamically. For each:
# wall time and its ratio to the floor, page faults, peak RSS, file size, and
# what a single-stepped run takes.
# usage: bench/startup.sh [BUILD_DIR [CSV]]    (after: cmake --build BUILD_DIR)
# CSV (default BUILD_DIR/startup.csv) gets every timed run, for bench/plot.sh.
# needs: hyperfine, perf and GNU time (/usr/bin/time); ROUNDS, RUNS, SAMPLES tune it.
set -eu
# the tools' words and numbers, which are read here, as in the C locale (gettext
# follows LANGUAGE in every locale but plain C); any letter in a file name
LC_ALL=C.UTF-8
export LC_ALL
unset LANGUAGE
build=${1:-build}
csv=${2:-$build/startup.csv}
rounds=${ROUNDS:-20} runs=${RUNS:-500} samples=${SAMPLES:-51}
floor=$build/bench/floor
set -- "$floor" "$build/bench/floor-check" "$build/bench/floor-data"
if grep -qw avx512dq /proc/cpuinfo; then
  set -- "$@" "$build/bench/floor-kernel"
else
  echo "no AVX-512 here: leaving out floor-kernel" >&2
fi
set -- "$@" "$build/trelk" "$build/bench/trelk-libc" "$build/bench/trelk-dynamic"
for p in "$@" "$build/tests/trace"; do
  [ -x "$p" ] || { echo "$p: not built" >&2; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# time_round forward|backward PROGRAM...: one hyperfine run of the programs in
# that order, each named by its file name and given as one word however its
# path is spelt (hyperfine splits a command into words as a shell would)
time_round() {
  way=$1
  shift
  n=$#
  i=1
  while [ "$i" -le "$n" ]; do
    if [ "$way" = forward ]; then k=$i; else k=$((n + 1 - i)); fi
    eval "p=\${$k}"
    set -- "$@" -n "$(basename "$p")" "'$(printf '%s' "$p" | sed "s/'/'\\\\''/g")'"
    i=$((i + 1))
  done
  shift "$n"
  hyperfine -N --style none --warmup 50 --runs "$runs" --export-json "$tmp/round.json" "$@" \
    >/dev/null 2>"$tmp/err" || { cat "$tmp/err" >&2; exit 1; }
}

# Paired rounds: all of them in each round, the order reversed every other round,
# so that drift in the machine's speed falls on all of them alike.
echo "program,round,seconds" >"$csv"
r=0
while [ "$r" -lt "$rounds" ]; do
  if [ $((r % 2)) -eq 0 ]; then time_round forward "$@"; else time_round backward "$@"; fi
  awk -v r="$r" '
    /"command":/ { sub(/.*"command": *"/, ""); sub(/",?$/, ""); name = $0 }
    /"times": *\[/ { times = 1; next }
    times && /\]/ { times = 0 }
    times { gsub(/[ ,]/, ""); print name "," r "," $0 }' "$tmp/round.json" >>"$csv"
  r=$((r + 1))
done

echo "## the whole run: $rounds rounds of $runs runs each (hyperfine -N); medians of $samples runs under perf stat and GNU time"
echo "| program | median wall time (us) | ratio to the floor | page faults | peak RSS (KiB) | file (KiB) | instructions | CPUID | system calls |"
echo "|:---|---:|---:|---:|---:|---:|---:|---:|---:|"
for p in "$@"; do
  name=$(basename "$p")
  r=0
  while [ "$r" -lt "$rounds" ]; do
    mine=$(awk -F, -v n="$name" -v r="$r" '$1 == n && $2 == r { print $3 }' "$csv" | median)
    base=$(awk -F, -v n=floor -v r="$r" '$1 == n && $2 == r { print $3 }' "$csv" | median)
    echo "$mine $base" | awk '{ print $1 * 1e6, $1 / $2 }'
    r=$((r + 1))
  done >"$tmp/pairs"
  wall=$(cut -d' ' -f1 "$tmp/pairs" | median)
  ratio=$(cut -d' ' -f2 "$tmp/pairs" | median)

  # perf counts the faults the program takes itself, after exec; GNU time's
  # count would also hold the fork's and the exec's
  i=0
  while [ "$i" -lt "$samples" ]; do
    perf stat -x, -e page-faults -o "$tmp/perf" "$p" >/dev/null
    /usr/bin/time -f %M -o "$tmp/time" "$p" >/dev/null
    echo "$(grep page-faults "$tmp/perf" | cut -d, -f1) $(cat "$tmp/time")"
    i=$((i + 1))
  done >"$tmp/memory"
  faults=$(cut -d' ' -f1 "$tmp/memory" | median)
  rss=$(cut -d' ' -f2 "$tmp/memory" | median)
  size=$(($(stat -c %s "$p") / 1024))

  symbol=trelk
  case $name in floor*) symbol= ;; esac
  # shellcheck disable=SC2086 # no symbol to watch in the floors
  counts=$("$build/tests/trace" "$p" $symbol) || counts="instructions=? cpuid=? syscalls=?"
  # shellcheck disable=SC2016 # the backquotes are Markdown's, not a command
  printf '| `%s` | %.0f | %.3f | %s | %s | %s |' "$name" "$wall" "$ratio" "$faults" "$rss" "$size"
  echo "$counts" | awk '{ for (i = 1; i <= 3; i++) { sub(/.*=/, "", $i); printf " %s |", $i } print "" }'
done
echo
echo "every timed run: $csv"
