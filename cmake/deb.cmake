# Run by cpack after it makes its packages. Each .deb is written again so that
# its bytes come from the files it holds, not from the filesystem or the umask
# that cpack ran under:
# - Installed-Size is counted as Debian's tools count it: each file in KiB,
#   rounded up, and one for each directory (CPack adds up the sizes that the
#   filesystem gives every entry, and a directory's size differs from one
#   filesystem to another: 4096 bytes on ext4, a few dozen on tmpfs);
# - the ar members are 0644, as dpkg-deb writes them (CPack gives them the modes
#   of its temporary files, which follow the umask).
# The data and the rest of the control are kept as CPack made them.
find_program(TAR NAMES gtar tar REQUIRED)
find_program(GZIP gzip REQUIRED)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(work "${deb}.parts")
  file(REMOVE_RECURSE "${work}")
  file(ARCHIVE_EXTRACT INPUT "${deb}" DESTINATION "${work}")
  file(GLOB members RELATIVE "${work}" "${work}/*")
  list(SORT members)
  if(NOT members STREQUAL "control.tar.gz;data.tar.gz;debian-binary")
    message(FATAL_ERROR "${deb}: holds ${members}, not debian-binary, control.tar.gz and data.tar.gz")
  endif()
  # the time CPack gave it (SOURCE_DATE_EPOCH, where set) is kept
  file(READ "${deb}" header OFFSET 8 LIMIT 60)
  string(SUBSTRING "${header}" 16 12 time)
  string(STRIP "${time}" time)

  file(ARCHIVE_EXTRACT INPUT "${work}/data.tar.gz" DESTINATION "${work}/data")
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${work}/data/*")
  set(size 1) # the top directory
  foreach(entry IN LISTS entries)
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

  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${work}/control.tar.gz"
    OUTPUT_VARIABLE names OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" names "${names}")
  file(ARCHIVE_EXTRACT INPUT "${work}/control.tar.gz" DESTINATION "${work}/control")
  file(READ "${work}/control/control" control)
  string(REGEX REPLACE "(^|\n)Installed-Size: [0-9]+\n" "\\1Installed-Size: ${size}\n" control "${control}")
  file(WRITE "${work}/control/control" "${control}")
  # the members in CPack's order, owned by root, 0644, at the package's time
  execute_process(COMMAND "${TAR}" --format=gnu --owner=root:0 --group=root:0 --mode=0644
    --mtime=@${time} --blocking-factor=1 -cf "${work}/control.tar" ${names}
    WORKING_DIRECTORY "${work}/control" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${GZIP}" -9nf "${work}/control.tar" COMMAND_ERROR_IS_FATAL ANY)

  # each member: a 60-byte header, its data, padded to an even length
  set(parts "")
  file(WRITE "${work}/magic" "!<arch>\n")
  file(WRITE "${work}/pad" "\n")
  list(APPEND parts "${work}/magic")
  foreach(member debian-binary control.tar.gz data.tar.gz)
    file(SIZE "${work}/${member}" length)
    string(LENGTH "${member}" name_length)
    string(LENGTH "${time}" time_length)
    string(LENGTH "${length}" length_length)
    math(EXPR name_pad "16 - ${name_length}")
    math(EXPR time_pad "12 - ${time_length}")
    math(EXPR length_pad "10 - ${length_length}")
    string(REPEAT " " ${name_pad} a)
    string(REPEAT " " ${time_pad} b)
    string(REPEAT " " ${length_pad} c)
    file(WRITE "${work}/${member}.header" "${member}${a}${time}${b}0     0     100644  ${length}${c}`\n")
    list(APPEND parts "${work}/${member}.header" "${work}/${member}")
    math(EXPR odd "${length} % 2")
    if(odd)
      list(APPEND parts "${work}/pad")
    endif()
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E cat ${parts} OUTPUT_FILE "${deb}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${work}")
endforeach()
