#!/bin/sh
# lint.sh never calls clean what it could not read: in a copy of the sources
# that lies untracked inside another repository it finds no file and fails,
# and where git refuses a checkout owned by another user it fails with git's
# own words; only where there is no checkout at all does it skip. The
# reproducibility test, which takes its time from git, skips in both cases,
# each with its own reason. And a line formatted otherwise than .clang-format
# says fails the format check.
# Exits 77, a skip, without git, and, having passed the rest, where it cannot
# give a checkout to another user (not root).
# settings: WORK_DIR CLANG_FORMAT, and what reproduce.sh takes
set -eu
work=${WORK_DIR:?}
here=$(dirname "$0")
command -v git >/dev/null || { echo "skipped: git not found"; exit 77; }
rm -rf "$work"
mkdir -p "$work/home"
# no one's own git settings (a safe.directory of '*' would let any checkout through)
export HOME="$work/home" GIT_CONFIG_NOSYSTEM=1
# and no repository above this work, such as the one the build folder may lie in
export GIT_CEILING_DIRECTORIES="$work"
unset GIT_DIR GIT_WORK_TREE

# expect STATUS TEXT DIR [SCRIPT]: lint.sh (or SCRIPT, reproduce.sh) on DIR
# exits STATUS and says TEXT
expect() {
  status=0
  if [ "${4-}" = reproduce.sh ]; then
    said=$(env -u SOURCE_DATE_EPOCH SOURCE_DIR="$3" WORK_DIR="$work/r" sh "$here/reproduce.sh" 2>&1) || status=$?
  else
    said=$(CHECK=format SOURCE_DIR="$3" BUILD_DIR="$work" sh "$here/lint.sh" 2>&1) || status=$?
  fi
  if [ "$status" -ne "$1" ] || ! printf '%s\n' "$said" | grep -q "$2"; then
    printf '%s on %s: exit %s, said:\n%s\nexpected exit %s and "%s"\n' "${4-lint.sh}" "$3" "$status" "$said" "$1" "$2"
    exit 1
  fi
  echo "${4-lint.sh} on $3: exit $1, \"$2\""
}

mkdir -p "$work/none" "$work/outer/src"
expect 77 'not a git checkout' "$work/none"
expect 77 'not a git checkout' "$work/none" reproduce.sh
git init -q "$work/outer"
printf 'int main() {}\n' >"$work/outer/src/main.cpp"
expect 1 'no file to check' "$work/outer/src"
git init -q "$work/misformatted"
cp "${SOURCE_DIR:?}/.clang-format" "$work/misformatted"
printf 'int main()  {}\n' >"$work/misformatted/main.cpp"
git -C "$work/misformatted" add main.cpp
expect 1 'main.cpp:1:.*clang-format-violations' "$work/misformatted"

[ "$(id -u)" -eq 0 ] || { echo "skipped: only root can give a checkout to another user here"; exit 77; }
git init -q "$work/theirs"
printf 'int main() {}\n' >"$work/theirs/main.cpp"
git -C "$work/theirs" add main.cpp
chown -R 65534:65534 "$work/theirs"
expect 1 'dubious ownership' "$work/theirs"
expect 77 'git refuses to read .*dubious ownership' "$work/theirs" reproduce.sh
