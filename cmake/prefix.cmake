# The folders' paths, mapped out of what is compiled: TRELK_PREFIX_MAPS.
# The compilers replace string prefixes, not paths; GCC tries the last map
# given first, Clang's C++ compiler the longest: so the maps are given in order
# of length, the longest last. Each folder is mapped to "." under every name a
# compiler may see for it: the path CMake was given and, where a symlink leads
# there, its real path (GCC records the real working folder). A build folder
# inside the sources would also take what begins with its name beside it (out/
# would make out.cpp "..cpp"), so each such path gets a map of its own.
set(maps "") # each FROM=TO
file(REAL_PATH "${PROJECT_SOURCE_DIR}" real_source)
file(REAL_PATH "${PROJECT_BINARY_DIR}" real_binary)
set(sources "${PROJECT_SOURCE_DIR}" "${real_source}")
set(binaries "${PROJECT_BINARY_DIR}" "${real_binary}")
foreach(src bin IN ZIP_LISTS sources binaries)
  list(APPEND maps "${src}=." "${bin}=.")
  cmake_path(IS_PREFIX src "${bin}" NORMALIZE inside)
  if(inside AND NOT src STREQUAL bin)
    # the folder's own name taken literally, not as a pattern
    string(REGEX REPLACE "([][*?])" "[\\1]" pattern "${bin}")
    file(GLOB beside LIST_DIRECTORIES true "${pattern}?*")
    foreach(path IN LISTS beside)
      file(RELATIVE_PATH relative "${src}" "${path}")
      list(APPEND maps "${path}=./${relative}")
    endforeach()
  endif()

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
  list(APPEND maps "${escaped}=.")
endforeach()

# by the length of what each replaces, the shortest first
list(REMOVE_DUPLICATES maps)
set(keyed "")
foreach(map IN LISTS maps)
  string(FIND "${map}" "=" from_length)
  math(EXPR key "100000 + ${from_length}")
  list(APPEND keyed "${key}${map}")
endforeach()
list(SORT keyed)
set(TRELK_PREFIX_MAPS "")
foreach(map IN LISTS keyed)
  string(SUBSTRING "${map}" 6 -1 map)
  list(APPEND TRELK_PREFIX_MAPS "-ffile-prefix-map=${map}")
endforeach()

# Clang's assembler tries the shortest map first, so there the build folder
# would keep its name from inside the sources; Clang can name the compiling
# folder outright, for both languages.
list(APPEND TRELK_PREFIX_MAPS
  "$<$<OR:$<COMPILE_LANG_AND_ID:CXX,Clang>,$<COMPILE_LANG_AND_ID:ASM,Clang>>:-fdebug-compilation-dir=.>")
