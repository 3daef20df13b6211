# The folders' paths, mapped out of what is compiled: TRELK_PREFIX_MAPS.
# GCC and Clang replace string prefixes, not paths, and try the longest (GCC:
# the last given) first. Each folder is mapped to ".", the longer last. A build
# folder inside the sources would also take what begins with its name beside
# it (out/ would make out.cpp "..cpp"), so each such path gets a map of its own.
string(LENGTH "${PROJECT_SOURCE_DIR}" src_length)
string(LENGTH "${PROJECT_BINARY_DIR}" bin_length)
if(src_length GREATER bin_length)
  set(folders "${PROJECT_BINARY_DIR}" "${PROJECT_SOURCE_DIR}")
else()
  set(folders "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
endif()
list(REMOVE_DUPLICATES folders)
set(TRELK_PREFIX_MAPS "")
foreach(dir IN LISTS folders)
  list(APPEND TRELK_PREFIX_MAPS "-ffile-prefix-map=${dir}=.")
endforeach()
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE inside)
if(inside AND NOT PROJECT_SOURCE_DIR STREQUAL PROJECT_BINARY_DIR)
  file(GLOB beside LIST_DIRECTORIES true "${PROJECT_BINARY_DIR}?*")
  foreach(path IN LISTS beside)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${path}")
    list(APPEND TRELK_PREFIX_MAPS "-ffile-prefix-map=${path}=./${relative}")
  endforeach()
endif()
