# Run by cpack after it makes its packages. The source tarball is written again
# from the files cmake/cpack.cmake staged, by tar, which takes every name as it
# is (CPack reads a \ in one as a /), so that its bytes come from the files
# alone, not from the clone they were taken from: its members sorted by name
# (CPack takes them in the order the filesystem lists them), owned by root,
# directories and executables 0755 and the rest 0644 (a clone's modes follow
# the umask it was made under), at the time SOURCE_DATE_EPOCH gives, where set
# (a clone's times are its own).
if(NOT CPACK_SOURCE_INSTALLED_DIRECTORIES)
  return()
endif()
find_program(TAR NAMES gtar tar REQUIRED)
find_program(GZIP gzip REQUIRED)
set(staged "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/source")
foreach(tarball IN LISTS CPACK_PACKAGE_FILES)
  if(NOT tarball MATCHES "\\.tar\\.gz$")
    continue()
  endif()
  set(time "")
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(time "--mtime=@$ENV{SOURCE_DATE_EPOCH}")
  endif()
  execute_process(COMMAND "${TAR}" --sort=name --format=gnu --owner=root:0 --group=root:0
    --mode=go-w,u+w,a+rX ${time} -cf "${tarball}.tar" "${CPACK_PACKAGE_FILE_NAME}"
    WORKING_DIRECTORY "${staged}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${GZIP}" -9n OUTPUT_FILE "${tarball}" INPUT_FILE "${tarball}.tar" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${tarball}.tar")
endforeach()
file(REMOVE_RECURSE "${staged}")
