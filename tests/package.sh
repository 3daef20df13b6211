#!/bin/sh
# cpack makes NAME_VERSION_ARCH.deb with the stripped program, the compressed
# manual page, the copyright and the changelog, and the control fields that
# Debian wants; the program unpacked from it prints the line, and lintian finds
# no error and no warning. Exits 77, a skip, without dpkg-deb or lintian.
# usage: package.sh CPACK BUILD_DIR WORK_DIR VERSION ARCH DEPENDS(none|some) READELF [RUNNER]
set -eu
cpack=$1 build=$2 work=$3 version=$4 arch=$5 depends=$6 readelf=$7 runner=${8-}
for tool in dpkg-deb lintian; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found"; exit 77; }
done
fail() { echo "$deb: $*"; exit 1; }
rm -rf "$work"
"$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work.log" 2>&1 || { cat "$work.log"; exit 1; }
deb=$work/trelk_${version}_$arch.deb
[ -f "$deb" ] || { ls "$work"; echo "no $deb"; exit 1; }

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort)
# a static program carries lintian's override for what it takes it for
override=
[ "$depends" = none ] && override='
./usr/share/lintian/overrides/trelk'
want="./usr/bin/trelk
./usr/share/doc/trelk/changelog.gz
./usr/share/doc/trelk/copyright$override
./usr/share/man/man1/trelk.1.gz"
[ "$files" = "$want" ] || fail "holds
$files
instead of
$want"

field() { dpkg-deb -f "$deb" "$1"; }
for f in Package=trelk Version="$version" Architecture="$arch" Section=utils Priority=optional; do
  [ "$(field "${f%%=*}")" = "${f#*=}" ] || fail "${f%%=*} is '$(field "${f%%=*}")', not '${f#*=}'"
done
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
summary=$(field Description | head -n 1)
case $summary in trelk*) fail "the summary starts with the package's name: $summary" ;; esac
[ "$(field Description | wc -l)" -ge 3 ] || fail "the extended description is missing"
if [ "$depends" = none ]; then
  [ -z "$(field Depends)" ] || fail "a static program depends on nothing, not '$(field Depends)'"
else
  field Depends | grep -q libc6 || fail "a dynamic program must depend on the C library: '$(field Depends)'"
fi

x=$work/root
dpkg-deb -x "$deb" "$x"
"$readelf" -SW "$x/usr/bin/trelk" | grep -q '\.symtab' && fail "the program is not stripped"
for gz in "$x/usr/share/man/man1/trelk.1.gz" "$x/usr/share/doc/trelk/changelog.gz"; do
  # gzip -n: the header's flags and time are zero, so no name or time is kept
  [ "$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' ')" = 0000000000 ] || fail "$gz keeps a name or a time"
done
# shellcheck disable=SC2086 # the runner is a command or nothing
sh "$(dirname "$0")/line.sh" $runner "$x/usr/bin/trelk"

lintian --fail-on error,warning "$deb" || fail "lintian finds errors or warnings"
echo "$deb: accepted"
