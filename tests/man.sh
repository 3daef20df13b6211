#!/bin/sh
# The manual page renders without a single warning from groff and names the
# program's version.
# settings: GROFF PAGE VERSION
set -eu
groff=${GROFF:?} page=${PAGE:?} version=${VERSION:?}
command -v "$groff" >/dev/null || { echo "skipped: $groff not found"; exit 77; }
err=$("$groff" -man -Tutf8 -ww "$page" 2>&1 >/dev/null)
[ -z "$err" ] || { echo "$err"; exit 1; }
text=$("$groff" -man -Tutf8 -P-cbou "$page")
echo "$text" | grep -q 'EXIT STATUS' || { echo "no EXIT STATUS section"; exit 1; }
echo "$text" | grep -q "trelk $version" || { echo "the page does not name version $version"; exit 1; }
echo "$page renders cleanly and names version $version"
