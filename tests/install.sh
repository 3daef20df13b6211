# cmake --install puts the program in bin/ and its manual page in share/man/man1/.
# usage: install.sh CMAKE BUILD_DIR WORK_DIR
set -eu
cmake=$1 build=$2 work=$3
rm -rf "$work"
"$cmake" --install "$build" --prefix "$work"
[ -f "$work/share/man/man1/trelk.1" ] || { echo "no manual page installed"; exit 1; }
sh "$(dirname "$0")/line.sh" "$work/bin/trelk"
