#!/bin/sh
# The manual page renders without a single warning from groff and names the
# program's version.
# usage: man.sh GROFF PAGE VERSION
set -eu
# the tools' words, which are read here, in English (gettext follows LANGUAGE in
# every locale but plain C); any letter in a file name
LC_ALL=C.UTF-8
export LC_ALL
unset LANGUAGE
groff=$1 page=$2 version=$3
err=$("$groff" -man -Tutf8 -ww "$page" 2>&1 >/dev/null)
[ -z "$err" ] || { echo "$err"; exit 1; }
text=$("$groff" -man -Tutf8 -P-cbou "$page")
echo "$text" | grep -q 'EXIT STATUS' || { echo "no EXIT STATUS section"; exit 1; }
echo "$text" | grep -q "trelk $version" || { echo "the page does not name version $version"; exit 1; }
echo "$page renders cleanly and names version $version"
