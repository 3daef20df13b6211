# The folders' paths, mapped out of what is compiled: TRELK_PREFIX_MAPS.
# The compilers replace string prefixes, not paths; GCC tries the last map
# given first, Clang's C++ compiler the longest. Each folder is mapped to ".",
# the longer last. A build folder inside the sources would also take what
# begins with its name beside it (out/ would make out.cpp "..cpp"), so each
# such path gets a map of its own.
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
# Clang's assembler tries the shortest map first, so there the build folder
# would keep its name from inside the sources; Clang can name the compiling
# folder outright, for both languages.
list(APPEND TRELK_PREFIX_MAPS
  "$<$<OR:$<COMPILE_LANG_AND_ID:CXX,Clang>,$<COMPILE_LANG_AND_ID:ASM,Clang>>:-fdebug-compilation-dir=.>")
