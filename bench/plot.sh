#!/bin/sh
# Draws the wall-time distributions of bench/startup.sh's programs side by side.
# usage: bench/plot.sh CSV PNG      needs: gnuplot
set -eu
csv=$1 png=$2
gnuplot <<GNUPLOT
set terminal pngcairo size 900,520 font ",11"
set output "$png"
set datafile separator ","
set key autotitle columnhead
unset key
set title "The whole run, every timed run (bench/startup.sh)"
set ylabel "wall time (us, log scale)"
set logscale y
set grid ytics mytics
set style fill solid 0.35 border -1
set style boxplot outliers pointtype 7
set pointsize 0.3
set style data boxplot
set boxwidth 0.5
set xtics nomirror scale 0
plot "$csv" using (1):(\$3 * 1e6):(0.5):1 lc rgb "#3366aa"
GNUPLOT
