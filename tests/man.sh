# The manual page renders without a single warning from groff.
# usage: man.sh GROFF PAGE
set -eu
groff=$1 page=$2
err=$("$groff" -man -Tutf8 -ww "$page" 2>&1 >/dev/null)
[ -z "$err" ] || { echo "$err"; exit 1; }
"$groff" -man -Tutf8 -P-cbou "$page" | grep -q 'EXIT STATUS' || { echo "no EXIT STATUS section"; exit 1; }
echo "$page renders cleanly"
