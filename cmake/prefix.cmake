# The folders' paths, mapped out of what is compiled and of what GCC's link
# compiles again where it optimises across files (LTO): TRELK_PREFIX_MAPS, for
# target_compile_options, and TRELK_LINK_PREFIX_MAPS, for target_link_options.
#
# The debugging information names the compiling folder '.', and each source
# by its path from the build folder (../main.cpp for a build folder inside the
# sources), as Chromium's deterministic builds do: a debugger started in the
# build folder finds every source with no set-up, and a build is the same
# bytes wherever the checkout lies, so long as the build folder lies at the
# same place within (or beside) it.
#
# A map replaces a string prefix, not a path: DIR=TO maps the files in DIR,
# DIR's own name (the assemblers record the folder of each .S file so, GCC the
# compiling folder), and whatever else begins with DIR's name. Clang is told
# the compiling folder outright, so it needs a map of the sources' folder
# alone, whose name begins no other path that it records.
# GCC needs bare maps of the sources' folder and of the build folder, under the
# path CMake was given and its real path (GCC records the real working folder
# where a symlink leads there). GCC tries the last map given first, so they
# are given in order of length, the longest last; and a build folder inside
# the sources, whose bare map would take what begins with its name beside it
# (out/ would make out.cpp "..cpp"), gets a map for each such path of the
# sources' own too: a file, or a folder that the build reads (one with a
# CMakeLists.txt), not another build folder (build/ beside build-debug/),
# whose coming and going must not change this build's flags.
# A packager who maps the folders in the flags decides what is recorded: the
# build adds no maps of its own (cmake/flags.cmake gives theirs to every step).
if(TRELK_PACKAGER_MAPS)
  message(STATUS "The flags map the folders' paths: adding no prefix maps of the build's own")
  set(TRELK_PREFIX_MAPS "")
  set(TRELK_LINK_PREFIX_MAPS "")
  return()
endif()

set(gcc "")   # KEY FROM=TO, KEY the length of FROM, which may hold a =
macro(gcc_map from to)
  string(LENGTH "${from}" from_length)
  math(EXPR key "100000 + ${from_length}")
  if(NOT "${to}" MATCHES "=") # GCC splits at the last =
    list(APPEND gcc "${key}${from}=${to}")
  endif()
endmacro()
set(clang "") # FROM=TO, for both languages
file(REAL_PATH "${PROJECT_BINARY_DIR}" real_binary)
set(src "${PROJECT_SOURCE_DIR}")
# the sources from the build folder, as the system resolves a .. (the real paths)
file(REAL_PATH "${src}" real_source)
file(RELATIVE_PATH rel "${real_binary}" "${real_source}")
string(REGEX REPLACE "(.)/$" "\\1" rel "${rel}") # ../ as ..
if(rel STREQUAL "")
  set(rel .)
endif()
foreach(bin IN ITEMS "${PROJECT_BINARY_DIR}" "${real_binary}")
  gcc_map("${bin}" .)
  cmake_path(IS_PREFIX src "${bin}" NORMALIZE inside)
  if(inside AND NOT src STREQUAL bin)
    # the folder's own name taken literally, not as a pattern
    string(REGEX REPLACE "([][*?])" "[\\1]" pattern "${bin}")
    file(GLOB beside LIST_DIRECTORIES true "${pattern}?*")
    foreach(path IN LISTS beside)
      if(IS_DIRECTORY "${path}" AND NOT EXISTS "${path}/CMakeLists.txt")
        continue()
      endif()
      file(RELATIVE_PATH relative "${src}" "${path}")
      gcc_map("${path}" "${rel}/${relative}")
    endforeach()
  endif()
endforeach()
gcc_map("${src}" "${rel}")
list(APPEND clang "${src}=${rel}")

# Clang's assembler takes the name of a .S file from the preprocessor's line
# markers as they spell it, each byte outside printable ASCII as an octal
# escape, and maps that. (They escape a backslash, a quote, a tab and a
# newline too, but CMake cannot build in a path that holds one.)
string(HEX "${src}" hex)
string(LENGTH "${hex}" length)
set(escaped "")
foreach(at RANGE 0 ${length} 2)
  if(at LESS length)
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR byte "0x${byte}")
    if(byte LESS 32 OR byte GREATER 126)
      math(EXPR high "${byte} / 64")
      math(EXPR middle "${byte} / 8 % 8")
      math(EXPR low "${byte} % 8")
      string(APPEND escaped "\\${high}${middle}${low}")
    else()
      string(ASCII ${byte} char)
      string(APPEND escaped "${char}")
    endif()
  endif()
endforeach()
set(clang_assembler "${escaped}=${rel}")

# by the length of what each replaces, the shortest first
list(SORT gcc)
list(TRANSFORM gcc REPLACE "^[0-9]+" "")

# GCC splits a map at its last =, the assembler and Clang at the first: a
# folder whose path holds a = cannot be mapped for them, nor for any where the
# path from the build folder to the sources holds one, and is recorded as it
# is rather than mangled.
set(gcc_assembler ${gcc})
foreach(list gcc_assembler clang clang_assembler)
  list(FILTER ${list} EXCLUDE REGEX "=.*=")
endforeach()
foreach(list gcc gcc_assembler clang clang_assembler)
  list(REMOVE_DUPLICATES ${list})
  list(TRANSFORM ${list} PREPEND "-ffile-prefix-map=")
  trelk_genex_options(${list})
endforeach()
set(TRELK_PREFIX_MAPS
  "$<$<COMPILE_LANG_AND_ID:CXX,GNU>:${gcc}>"
  "$<$<COMPILE_LANG_AND_ID:ASM,GNU>:${gcc_assembler}>"
  "$<$<OR:$<COMPILE_LANG_AND_ID:CXX,Clang>,$<COMPILE_LANG_AND_ID:ASM,Clang>>:${clang}$<SEMICOLON>-fdebug-compilation-dir=.>"
  "$<$<COMPILE_LANG_AND_ID:ASM,Clang>:${clang_assembler}>")
set(TRELK_LINK_PREFIX_MAPS "$<$<LINK_LANG_AND_ID:CXX,GNU>:${gcc}>")
