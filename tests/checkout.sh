# shellcheck shell=sh
# Sourced by the scripts that read the sources' files or history from git.
# checkout DIR: returns 0 where DIR lies in a git checkout that git reads, 1
# where it lies in none (or git is missing), and 2 where git refuses it (one
# owned by another user, say); `why` then holds what git said. Its words are
# read: the caller runs it in English.
checkout() {
  command -v git >/dev/null || { why="git not found"; return 1; }
  why=$(git -C "$1" rev-parse 2>&1) && return 0
  case $why in
    *"not a git repository"*) return 1 ;;
    *) return 2 ;;
  esac
}
