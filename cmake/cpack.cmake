# Read by cpack before it makes each package.

# For a target whose Debian architecture the build does not know, no binary
# package is made rather than one marked with the host's. The source package,
# which installs no build, is made all the same.
if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE AND CPACK_INSTALL_CMAKE_PROJECTS)
  message(FATAL_ERROR "No Debian architecture is known for this build's target: "
    "no package is made rather than one marked with the host's")
endif()

# The source package holds the project's files and nothing else, staged by
# name and packed from there, so that no name can change what else goes in.
# In a git checkout that tracks them, those are the files git tracks, as they
# are in the work tree: whatever is untracked stays out (build folders, notes,
# editors' and tools' files). Elsewhere (an unpacked tarball, say), they are
# what is there, less every folder that holds a CMakeCache.txt (a build
# folder) and the usual leftovers of other repositories, editors and tools.
if(CPACK_SOURCE_INSTALLED_DIRECTORIES)
  list(GET CPACK_SOURCE_INSTALLED_DIRECTORIES 0 src)
  # where cmake/source.cmake packs them from
  set(staged "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/source/${CPACK_PACKAGE_FILE_NAME}")
  file(REMOVE_RECURSE "${staged}")
  file(MAKE_DIRECTORY "${staged}")
  find_program(TAR NAMES gtar tar REQUIRED)
  find_program(GIT git)
  set(names "${staged}.list")
  file(REMOVE "${names}")
  if(GIT)
    execute_process(COMMAND "${GIT}" -C "${src}" ls-files -z --deduplicate
      OUTPUT_FILE "${names}" ERROR_VARIABLE why RESULT_VARIABLE failed)
    if(failed AND NOT why MATCHES "not a git repository")
      message(STATUS "git refuses to read ${src} (${why}): packing its files less build folders and leftovers")
    endif()
  endif()
  # tar packs a symlink as a symlink, and each file writable by its owner, so
  # that the staged copy can be removed whatever the sources' modes
  set(put "${TAR}" -C "${staged}" -xf -)
  set(size 0)
  if(EXISTS "${names}")
    file(SIZE "${names}" size)
  endif()
  if(NOT failed AND size GREATER 0)
    # the names as they are: no pattern, no option, no folder's contents
    execute_process(COMMAND "${TAR}" -C "${src}" --null --verbatim-files-from --no-recursion
      -T "${names}" --mode=u+w -cf - COMMAND ${put} COMMAND_ERROR_IS_FATAL ANY)
  else()
    # other repositories; clangd's index and its link to a build's commands;
    # Emacs's autosaves and locks; vim's swap files; backups
    execute_process(COMMAND "${TAR}" -C "${src}" --exclude-tag-all=CMakeCache.txt
      --exclude=.git --exclude=.hg --exclude=.svn --exclude=.bzr --exclude=CVS --exclude=.cache
      --exclude=compile_commands.json "--exclude=#*#" "--exclude=.#*" "--exclude=*.sw[a-p]" "--exclude=*~"
      --mode=u+w -cf - . COMMAND ${put} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE "${names}")
  # cmake/source.cmake makes the tarball from the staged files, by tar: CPack
  # copies none (its copy reads a \ in a name as a /, and stops at a name
  # that is not UTF-8), and makes its own of an empty folder
  set(empty "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/source/empty")
  file(MAKE_DIRECTORY "${empty}")
  set(CPACK_INSTALLED_DIRECTORIES "${empty};/")
endif()
