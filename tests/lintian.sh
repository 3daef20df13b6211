# shellcheck shell=sh
# Sourced by the tests that ask lintian of a package.
# judge DEB...: lintian has nothing to say, not even for information. lintian
# works in a folder under TMPDIR (for the tests, inside the build folder), and
# cannot open the files it unpacked there where that path holds a letter
# outside ASCII: then it works in a folder of /tmp named after TMPDIR, which
# it removes, and which `lintian_leftovers` names for the test lintian_cleanup
# to remove where a test was stopped.
lintian_leftovers() {
  echo "/tmp/trelk-lintian-$(printf '%s' "${TMPDIR-}" | cksum | cut -d ' ' -f 1)"
}
judge() {
  if ! printf '%s' "${TMPDIR-}" | LC_ALL=C grep -q '[^ -~]'; then
    lintian -I --fail-on error,warning,info "$@"
    return
  fi
  dir=$(lintian_leftovers)-$$
  mkdir -p "$dir"
  verdict=0
  TMPDIR=$dir lintian -I --fail-on error,warning,info "$@" || verdict=$?
  rm -rf "$dir"
  return $verdict
}
