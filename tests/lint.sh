#!/bin/sh
# The sources as the project keeps them: the C++ formatted as .clang-format
# says, clean under the checks that .clang-tidy names (with the compile commands
# of BUILD_DIR), and every shell script clean under shellcheck. Exits 77, a skip,
# without the tool or outside a git checkout, which lists the sources.
# usage: lint.sh format|tidy|shell SOURCE_DIR BUILD_DIR
set -eu
check=$1 src=$2 build=$3
case $check in
  format) tool=clang-format ;;
  tidy) tool=clang-tidy ;;
  shell) tool=shellcheck ;;
  *) echo "unknown check: $check"; exit 2 ;;
esac
command -v "$tool" >/dev/null || { echo "skipped: $tool not found"; exit 77; }
git -C "$src" rev-parse >/dev/null 2>&1 || { echo "skipped: $src is not a git checkout"; exit 77; }
cd "$src"
case $check in
  format)
    git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run -Werror
    ;;
  tidy)
    db=$build/compile_commands.json
    [ -f "$db" ] || { echo "$db: missing (configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON)"; exit 1; }
    out=$(mktemp)
    trap 'rm -f "$out"' EXIT
    # every C++ file that the build compiles, once; clang-tidy's count of the
    # warnings it hid in system headers is left out of what is shown
    sed -n 's/^ *"file": "\(.*\.cpp\)",*$/\1/p' "$db" | sort -u | tr '\n' '\0' |
      xargs -0 -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet >"$out" 2>&1 ||
      { grep -v 'warnings generated\.$' "$out"; exit 1; }
    ;;
  shell)
    git ls-files -z '*.sh' .ci/run | xargs -0 shellcheck
    ;;
esac
echo "$check: clean"
