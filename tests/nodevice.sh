#!/bin/sh
# On a host whose /dev lacks /dev/full (a minimal container's), the failed
# write to that device is skipped with the reason, not failed: made real in a
# user and mount namespace of its own, with an empty tmpfs over /dev.
# settings: TESTS (the process tests' program)
set -eu
tests=${TESTS:?}
case=all/failed_write.is_reported_with_exit_one/full_device
why=$(unshare -Urm sh -c 'mount -t tmpfs none /dev' 2>&1) ||
  { echo "skipped: this host gives no user and mount namespace with /dev of its own: $why"; exit 77; }
# shellcheck disable=SC2016 # expanded by the shell in the namespace
out=$(unshare -Urm sh -c 'mount -t tmpfs none /dev && exec "$0" --gtest_filter="$1"' "$tests" "$case" 2>&1) ||
  { echo "$out"; echo "$case fails where /dev/full is missing"; exit 1; }
echo "$out" | grep -q "^\[  SKIPPED \] $case$" || { echo "$out"; echo "$case was not skipped"; exit 1; }
echo "$out" | grep -q "this host refuses the sink: No such file or directory" ||
  { echo "$out"; echo "$case gave no reason"; exit 1; }
echo "$case: skipped where /dev/full is missing, saying why"
