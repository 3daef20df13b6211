# Read by cpack before it makes each package.

# searches that do not descend through a symlink
cmake_policy(SET CMP0009 NEW)

# For a target whose Debian architecture the build does not know, no binary
# package is made rather than one marked with the host's. The source package,
# which installs no build, is made all the same.
if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE AND CPACK_INSTALL_CMAKE_PROJECTS)
  message(FATAL_ERROR "No Debian architecture is known for this build's target: "
    "no package is made rather than one marked with the host's")
endif()

# The source package holds the project's files and nothing else. In a git
# checkout that tracks them, those are what git tracks: whatever is untracked
# stays out (build folders, notes, editors' and tools' files). Elsewhere (an
# unpacked tarball, say), they are what is there, less every build folder
# (each holds a CMakeCache.txt) and the usual leftovers of editors and tools.
if(CPACK_SOURCE_INSTALLED_DIRECTORIES)
  # Folders are not copied as entries of their own: CPack would give each the
  # mode it has in the sources, and one that is read-only there could then
  # take no file. Each is made as its files are copied in (cmake/dirs.cmake
  # makes it 0755); git keeps no empty folder either.
  list(APPEND CPACK_IGNORE_FILES "/$")
  list(GET CPACK_SOURCE_INSTALLED_DIRECTORIES 0 src)
  # literal(VAR TEXT): TEXT as a regular expression that matches it alone
  function(literal var text)
    string(REGEX REPLACE "([][+.*?()^$|{}\\])" "\\\\\\1" text "${text}")
    set(${var} "${text}" PARENT_SCOPE)
  endfunction()
  literal(src_pattern "${src}")
  # a path under the sources, left out
  macro(leave_out path)
    literal(path_pattern "${path}")
    list(APPEND CPACK_IGNORE_FILES "^${src_pattern}/${path_pattern}(/|$)")
  endmacro()
  find_program(GIT git)
  set(tracked "")
  if(GIT)
    execute_process(COMMAND "${GIT}" -C "${src}" -c core.quotePath=off ls-files
      OUTPUT_VARIABLE tracked ERROR_VARIABLE why RESULT_VARIABLE failed)
    if(failed AND NOT why MATCHES "not a git repository")
      message(STATUS "git refuses to read ${src} (${why}): packing its files less build folders and leftovers")
    endif()
  endif()
  if(tracked)
    # each name as it is, ended by a NUL: git quotes a name that holds a " or
    # a \ in its lines, whatever core.quotePath says
    set(list "${CPACK_PACKAGE_DIRECTORY}/untracked.list")
    file(MAKE_DIRECTORY "${CPACK_PACKAGE_DIRECTORY}")
    execute_process(COMMAND "${GIT}" -C "${src}" ls-files --others --directory -z
      OUTPUT_FILE "${list}" COMMAND_ERROR_IS_FATAL ANY)
    file(STRINGS "${list}" untracked ENCODING UTF-8)
    file(REMOVE "${list}")
    foreach(path IN LISTS untracked)
      string(REGEX REPLACE "/$" "" path "${path}")
      leave_out("${path}")
    endforeach()
  else()
    string(REGEX REPLACE "([][*?])" "[\\1]" glob "${src}")
    file(GLOB_RECURSE caches RELATIVE "${src}" "${glob}/*/CMakeCache.txt")
    foreach(cache IN LISTS caches)
      get_filename_component(build "${cache}" DIRECTORY)
      leave_out("${build}")
    endforeach()
    # other repositories; clangd's index and its link to a build's commands;
    # Emacs's autosaves and locks; vim's swap files; backups
    list(APPEND CPACK_IGNORE_FILES "^${src_pattern}/(.*/)?(\\.git|\\.hg|\\.svn|\\.bzr|CVS|\\.cache|compile_commands\\.json|#[^/]*#|\\.#[^/]*|[^/]*\\.sw[a-p]|[^/]*~)(/|$)")
  endif()
endif()
