#!/bin/sh
# cmake --install puts the program in bin/, its compressed manual page in
# share/man/man1/, and the copyright and the changelog in share/doc/trelk/.
# usage: install.sh CMAKE BUILD_DIR WORK_DIR [RUNNER...]
set -eu
cmake=$1 build=$2 work=$3
shift 3
rm -rf "$work"
"$cmake" --install "$build" --prefix "$work"
for f in share/man/man1/trelk.1.gz share/doc/trelk/copyright share/doc/trelk/changelog.gz; do
  [ -f "$work/$f" ] || { echo "$f: not installed"; exit 1; }
done
[ ! -e "$work/share/lintian" ] || { echo "lintian's overrides belong to the package alone"; exit 1; }
sh "$(dirname "$0")/line.sh" "$@" "$work/bin/trelk"
