#!/bin/sh
# cpack makes NAME_VERSION_ARCH.deb with the stripped program, the compressed
# manual page, the copyright and the changelog, and the control fields that
# Debian wants (Installed-Size counted from the files), under the umask many
# systems give their users (0002) as under any other; the program unpacked
# from it prints the line (lintian's verdict is the test lintian's).
# Exits 77, a skip, without dpkg-deb or ar.
# settings: CPACK BUILD_DIR CONFIG WORK_DIR VERSION ARCH DEPENDS(none|some) READELF [RUNNER]
set -eu
cpack=${CPACK:?} build=${BUILD_DIR:?} config=${CONFIG?} work=${WORK_DIR:?} version=${VERSION:?} arch=${ARCH:?}
depends=${DEPENDS:?} readelf=${READELF:?} runner=${RUNNER-}
rm -rf "$work"
for tool in dpkg-deb ar; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found"; exit 77; }
done
fail() { echo "$deb: $*"; exit 1; }
mkdir -p "$work"
(umask 0002 && "$cpack" --config "$build/CPackConfig.cmake" -C "$config" -B "$work") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$work/trelk_${version}_$arch.deb
[ -f "$deb" ] || { ls "$work"; echo "no $deb"; exit 1; }

# what dpkg-deb itself writes: the archive's members 0644, the directories 0755
modes=$(ar tv "$deb" | awk '$1 != "rw-r--r--"')
[ -z "$modes" ] || fail "archive members not 0644: $modes"
modes=$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"')
[ -z "$modes" ] || fail "directories not 0755: $modes"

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
# (sed reads to the end: dpkg-deb, cut short by a closed pipe, would leave its
# temporary folder behind)
summary=$(field Description | sed -n 1p)
case $summary in trelk*) fail "the summary starts with the package's name: $summary" ;; esac
[ "$(field Description | wc -l)" -ge 3 ] || fail "the extended description is missing"
if [ "$depends" = none ]; then
  [ -z "$(field Depends)" ] || fail "a static program depends on nothing, not '$(field Depends)'"
else
  field Depends | grep -q libc6 || fail "a dynamic program must depend on the C library: '$(field Depends)'"
fi

x=$work/root
dpkg-deb -x "$deb" "$x"
# Installed-Size as dpkg-gencontrol counts it from the files, whatever filesystem
# the package was made on: each file in KiB, rounded up, and one for each
# directory, the top one among them
size=$(find "$x" -printf '%y %s\n' |
  awk '$1 == "f" || $1 == "l" { kib += int(($2 + 1023) / 1024); next } { kib += 1 } END { print kib }')
[ "$(field Installed-Size)" = "$size" ] || fail "Installed-Size is $(field Installed-Size), not $size"
sections=$("$readelf" -SW "$x/usr/bin/trelk")
echo "$sections" | grep -q '\.symtab' && fail "the program is not stripped"
echo "$sections" | grep -q '\.comment' && fail "the program keeps its .comment section"
echo "$sections" | grep -q '\.note\.gnu\.build-id' || fail "the program lost its build ID"
grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$(dirname "$0")/../LICENSE")" \
  "$x/usr/share/doc/trelk/copyright" || fail "the copyright line is not LICENSE's"
for gz in "$x/usr/share/man/man1/trelk.1.gz" "$x/usr/share/doc/trelk/changelog.gz"; do
  # gzip -n: the header's flags and time are zero, so no name or time is kept
  [ "$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' ')" = 0000000000 ] || fail "$gz keeps a name or a time"
done
# shellcheck disable=SC2086 # the runner is a command or nothing
sh "$(dirname "$0")/line.sh" $runner "$x/usr/bin/trelk"

echo "$deb: made as it should be"
