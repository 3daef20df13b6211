#!/bin/sh
# Start-up cost of the whole process: the program as built by default against
# the bare runtime linked the same way and against the program linked dynamically.
# usage: bench/startup.sh [BUILD_DIR]      (after: cmake --build BUILD_DIR)
# needs: hyperfine and GNU time (/usr/bin/time); ROUNDS, RUNS, SAMPLES tune it.
set -eu
build=${1:-build}
rounds=${ROUNDS:-20} runs=${RUNS:-500} samples=${SAMPLES:-51}
empty=$build/bench/empty program=$build/trelk dynamic=$build/bench/trelk-dynamic
for p in "$empty" "$program" "$dynamic"; do
  [ -x "$p" ] || { echo "$p: not built" >&2; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Paired rounds: all three in each round, the order reversed every other round,
# so that drift in the machine's speed falls on all of them alike.
r=0
while [ "$r" -lt "$rounds" ]; do
  if [ $((r % 2)) -eq 0 ]; then set -- "$empty" "$program" "$dynamic"; else set -- "$dynamic" "$program" "$empty"; fi
  hyperfine -N --style none --warmup 50 --runs "$runs" --export-csv "$tmp/$r.csv" "$@" \
    >/dev/null 2>"$tmp/err" || { cat "$tmp/err" >&2; exit 1; }
  r=$((r + 1))
done

echo "## wall time: $rounds rounds of $runs runs each (hyperfine -N)"
echo "| program | median of round medians (us) | best round (us) | ratio to empty, median of rounds |"
echo "|:---|---:|---:|---:|"
for p in "$empty" "$program" "$dynamic"; do
  for f in "$tmp"/*.csv; do
    awk -F, -v p="$p" -v e="$empty" '$1 == p { m = $4 } $1 == e { b = $4 } END { print m * 1e6, m / b }' "$f"
  done >"$tmp/pairs"
  mean=$(sort -n -k1,1 "$tmp/pairs" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  best=$(sort -n -k1,1 "$tmp/pairs" | awk 'NR == 1 { print $1 }')
  ratio=$(sort -n -k2,2 "$tmp/pairs" | awk '{ v[NR] = $2 } END { print v[int((NR + 1) / 2)] }')
  printf '| `%s` | %.0f | %.0f | %.3f |\n' "$p" "$mean" "$best" "$ratio"
done

echo
echo "## minor page faults and peak resident memory: median of $samples runs (GNU time)"
echo "| program | page faults | peak RSS (KiB) |"
echo "|:---|---:|---:|"
for p in "$empty" "$program" "$dynamic"; do
  i=0
  while [ "$i" -lt "$samples" ]; do
    /usr/bin/time -f '%R %M' -o "$tmp/one" "$p" >/dev/null
    cat "$tmp/one"
    i=$((i + 1))
  done >"$tmp/mem"
  faults=$(sort -n -k1,1 "$tmp/mem" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  rss=$(sort -n -k2,2 "$tmp/mem" | awk '{ v[NR] = $2 } END { print v[int((NR + 1) / 2)] }')
  printf '| `%s` | %s | %s |\n' "$p" "$faults" "$rss"
done
