#!/bin/sh
# The sources as the project keeps them: the C++ formatted as .clang-format
# says, clean under the checks that .clang-tidy names (with the compile commands
# of BUILD_DIR), and every shell script clean under shellcheck. The files come
# from git, so SOURCE_DIR must be a checkout: outside one this exits 77, a skip,
# as it does without the tool; where git refuses the checkout, or lists no file
# to check, it fails, for a check that read nothing has found nothing.
# settings: CHECK(format|tidy|shell) SOURCE_DIR BUILD_DIR
set -eu
check=${CHECK:?} src=${SOURCE_DIR:?} build=${BUILD_DIR:?}
case $check in
  format) tool=clang-format ;;
  tidy) tool=clang-tidy ;;
  shell) tool=shellcheck ;;
  *) echo "unknown check: $check"; exit 2 ;;
esac
for t in "$tool" git; do
  command -v "$t" >/dev/null || { echo "skipped: $t not found"; exit 77; }
done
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
  format) xargs -0 clang-format --dry-run -Werror <"$list" ;;
  tidy)
    # clang-tidy's count of the warnings it hid in system headers is left out of what is shown
    xargs -0 -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet <"$list" >"$out" 2>&1 ||
      { grep -v 'warnings generated\.$' "$out"; exit 1; }
    ;;
  shell) xargs -0 shellcheck <"$list" ;;
esac
echo "$check: $(tr -cd '\0' <"$list" | wc -c) files, clean"
