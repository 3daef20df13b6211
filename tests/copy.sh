# shellcheck shell=sh
# Sourced by the tests that build a copy of the sources.
# copy SOURCES COPY: the sources alone, as a clone under the umask in force
# would have them, each file's time that of the copy, and writable by their
# owner even where the sources are not (a checkout kept read-only): no
# repository, and no build folder whatever its name (each holds a
# CMakeCache.txt), nor the test's own work, which lies in one.
copy() {
  mkdir -p "$2"
  tar -C "$1" --exclude-tag-all=CMakeCache.txt --exclude=./.git -cf - . |
    tar -C "$2" --no-same-permissions --touch -xf -
  # each file and folder of the copy itself, never where a symlink in it leads
  find "$2" ! -type l -exec chmod u+w {} +
  left=$(find "$2" -name CMakeCache.txt)
  [ -z "$left" ] || { echo "a build folder was copied with the sources: $left"; exit 1; }
}
