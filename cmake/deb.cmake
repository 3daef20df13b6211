# Run by cpack after it makes its packages. dpkg-deb builds each .deb again
# from what CPack put in it, so that its bytes come from the files it holds,
# not from the filesystem or the umask that cpack ran under:
# - Installed-Size is counted as Debian's dpkg-gencontrol counts it: each file
#   in KiB, rounded up, and one for each directory and symlink (CPack adds up
#   the sizes that the filesystem gives every entry, and a directory's size
#   differs from one filesystem to another: 4096 bytes on ext4, a few dozen on
#   tmpfs);
# - dpkg-deb writes the archive as Debian's packages are written, owned by
#   root, with the compression CPack was asked for, its times
#   SOURCE_DATE_EPOCH where set.

# Only a package that is right is left behind.
macro(refuse why)
  file(REMOVE "${deb}")
  message(FATAL_ERROR "${deb}: no package is made: ${why}")
endmacro()
find_program(DPKG_DEB dpkg-deb)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  if(NOT DPKG_DEB)
    refuse("dpkg-deb, which builds it from what CPack made, was not found")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${deb}" OUTPUT_VARIABLE members COMMAND_ERROR_IS_FATAL ANY)
  if(members MATCHES "(^|\n)data\\.tar\\.(gz|xz|zst)\n")
    set(compression ${CMAKE_MATCH_2})
    string(REPLACE gz gzip compression "${compression}")
    string(REPLACE zst zstd compression "${compression}")
  elseif(members MATCHES "(^|\n)(data\\.tar[^\n]*)")
    refuse("dpkg-deb no longer writes a ${CMAKE_MATCH_2} and lintian rejects one: \
set CPACK_DEBIAN_COMPRESSION_TYPE to gzip, xz or zstd")
  else()
    refuse("CPack made no data member: ${members}")
  endif()

  set(work "${deb}.parts")
  file(REMOVE_RECURSE "${work}")
  execute_process(COMMAND "${DPKG_DEB}" --raw-extract "${deb}" "${work}" COMMAND_ERROR_IS_FATAL ANY)
  # the folder's own name taken literally, not as a pattern
  string(REGEX REPLACE "([][*?])" "[\\1]" literal "${work}")
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${work}" "${literal}/*")
  set(size 1) # the top directory
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^DEBIAN(/|$)")
      continue()
    endif()
    set(entry "${work}/${entry}")
    if(IS_SYMLINK "${entry}")
      file(READ_SYMLINK "${entry}" target)
      string(LENGTH "${target}" bytes)
    elseif(IS_DIRECTORY "${entry}")
      set(bytes 1024)
    else()
      file(SIZE "${entry}" bytes)
    endif()
    math(EXPR size "${size} + (${bytes} + 1023) / 1024")
  endforeach()
  file(READ "${work}/DEBIAN/control" control)
  string(REGEX REPLACE "(^|\n)Installed-Size: [0-9]+\n" "\\1Installed-Size: ${size}\n" control "${control}")
  file(WRITE "${work}/DEBIAN/control" "${control}")

  execute_process(COMMAND "${DPKG_DEB}" --root-owner-group -Z${compression} --build "${work}" "${deb}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${work}")
endforeach()
