# Read by cpack before it makes each package.

# For a target whose Debian architecture the build does not know, no binary
# package is made rather than one marked with the host's. The source package,
# which installs no build, is made all the same.
if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE AND CPACK_INSTALL_CMAKE_PROJECTS)
  message(FATAL_ERROR "No Debian architecture is known for this build's target: "
    "no package is made rather than one marked with the host's")
endif()

# The source package leaves out every build folder inside the sources, whatever
# its name (each holds a CMakeCache.txt), as it finds them when it is made.
if(CPACK_SOURCE_INSTALLED_DIRECTORIES)
  list(GET CPACK_SOURCE_INSTALLED_DIRECTORIES 0 src)
  string(REGEX REPLACE "([][*?])" "[\\1]" pattern "${src}")
  file(GLOB_RECURSE caches RELATIVE "${src}" "${pattern}/*/CMakeCache.txt")
  foreach(cache IN LISTS caches)
    get_filename_component(build "${src}/${cache}" DIRECTORY)
    string(REGEX REPLACE "([][+.*?()^$|{}\\\\])" "\\\\\\1" build "${build}")
    list(APPEND CPACK_IGNORE_FILES "^${build}(/|$)")
  endforeach()
endif()
