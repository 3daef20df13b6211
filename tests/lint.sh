#!/bin/sh
# The sources as the project keeps them: the C++ formatted as .clang-format
# says, by the clang-format that the build installed (CLANG_FORMAT), clean
# under the checks that .clang-tidy names (with the compile commands of
# BUILD_DIR), and every shell script clean under shellcheck. Without its tool a
# check fails, saying how to get it: a check that gave no verdict here would
# pass where CI's fails. The files come from git, so SOURCE_DIR must be a
# checkout: outside one (or without git) this exits 77, a skip; where git
# refuses the checkout, or lists no file to check, it fails, for a check that
# read nothing has found nothing.
# settings: CHECK(format|tidy|shell) SOURCE_DIR BUILD_DIR CLANG_FORMAT
set -eu
check=${CHECK:?} src=${SOURCE_DIR:?} build=${BUILD_DIR:?}
case $check in
  format) tool=${CLANG_FORMAT:?} get="cmake --build '$build' --target clang-format installs it" ;;
  tidy) tool=clang-tidy get="apt-get install clang-tidy" ;;
  shell) tool=shellcheck get="apt-get install shellcheck" ;;
  *) echo "unknown check: $check"; exit 2 ;;
esac
command -v "$tool" >/dev/null || { echo "$check: $tool not found: $get"; exit 1; }
command -v git >/dev/null || { echo "skipped: git not found"; exit 77; }
# shellcheck source=checkout.sh
. "$(dirname "$0")/checkout.sh"
known=0
checkout "$src" || known=$?
case $known in
  1) echo "skipped: $src is not a git checkout"; exit 77 ;;
  2) echo "$why"; exit 1 ;;
esac
cd "$src"
list=$(mktemp)
out=$(mktemp)
trap 'rm -f "$list" "$out"' EXIT
case $check in
  format) git ls-files -z '*.cpp' '*.hpp' >"$list" ;;
  tidy)
    db=$build/compile_commands.json
    [ -f "$db" ] || { echo "$db: missing (configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON)"; exit 1; }
    # every C++ file that the build compiles, once
    sed -n 's/^ *"file": "\(.*\.cpp\)",*$/\1/p' "$db" | sort -u | tr '\n' '\0' >"$list"
    ;;
  shell) git ls-files -z '*.sh' .ci/run >"$list" ;;
esac
[ -s "$list" ] || { echo "$check: no file to check in $src (are the sources tracked by git?)"; exit 1; }
case $check in
  format) xargs -0 "$tool" --dry-run -Werror <"$list" || exit 1 ;;
  tidy)
    # the checks .clang-tidy names, each known to this clang-tidy: one it
    # lacks would leave its faults unfound here and found elsewhere
    sed -n '/^Checks:/,/^[A-Z]/p' .clang-tidy | sed '1d;$d' | tr ',' '\n' | tr -d ' ' |
      grep -v '^-\|^$' | sort >"$out"
    unknown=$(clang-tidy --list-checks | sed -n 's/^    //p' | sort | comm -23 "$out" -)
    [ -z "$unknown" ] || { echo "checks that $(clang-tidy --version | grep -i version) does not know:"; echo "$unknown"; exit 1; }
    # clang-tidy's count of the warnings it hid in system headers is left out of what is shown
    xargs -0 -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet <"$list" >"$out" 2>&1 ||
      { grep -v 'warnings generated\.$' "$out"; exit 1; }
    ;;
  shell) xargs -0 shellcheck <"$list" || exit 1 ;;
esac
echo "$check: $(tr -cd '\0' <"$list" | wc -c) files, clean"
