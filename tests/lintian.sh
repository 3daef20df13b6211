#!/bin/sh
# lintian has nothing to say of the Debian packages that the suite made, not
# even for information: one run over all of them, since its start-up is most
# of its time. A package that is not there is one whose test skipped.
# lintian works in a folder under TMPDIR (for the tests, inside the build
# folder), and cannot open the files it unpacked there where that path holds
# a letter outside ASCII: then it works in a folder of /tmp named after
# TMPDIR, which it removes, and which --clean removes where it was stopped.
# usage: lintian.sh DEB...
#        lintian.sh --clean
set -eu
leftovers=/tmp/trelk-lintian-$(printf '%s' "${TMPDIR-}" | cksum | cut -d ' ' -f 1)
if [ "$1" = --clean ]; then
  rm -rf "$leftovers"-*
  exit 0
fi
command -v lintian >/dev/null || { echo "skipped: lintian not found"; exit 77; }
for deb do
  shift
  if [ -f "$deb" ]; then
    set -- "$@" "$deb"
  else
    echo "skipped a part: $deb was not made (its test skipped)"
  fi
done
[ $# -gt 0 ] || { echo "skipped: no package was made here"; exit 77; }
if printf '%s' "${TMPDIR-}" | grep -q '[^ -~]'; then
  TMPDIR=$leftovers-$$
  mkdir -p "$TMPDIR"
  trap 'rm -rf "$TMPDIR"' EXIT
fi
lintian -I --fail-on error,warning,info "$@" || { echo "lintian has something to say"; exit 1; }
for deb do
  echo "$deb: accepted"
done
