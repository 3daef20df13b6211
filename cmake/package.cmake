# What is installed, and the Debian package that `cpack` makes of it.
include(GNUInstallDirs)
find_program(GZIP gzip REQUIRED)

# The manual page carries the version; it and the changelog are compressed as
# Debian wants them, with no name or time inside (-n), so the bytes stay the same.
configure_file(trelk.1.in trelk.1 @ONLY)
configure_file(NEWS changelog COPYONLY)
set(docs ${PROJECT_BINARY_DIR}/trelk.1.gz ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${docs}
  COMMAND ${GZIP} -9nkf trelk.1 changelog
  # gzip gives its output the input's time, which would leave it always out of date
  COMMAND ${CMAKE_COMMAND} -E touch ${docs}
  DEPENDS ${PROJECT_BINARY_DIR}/trelk.1 ${PROJECT_BINARY_DIR}/changelog
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR} VERBATIM)
add_custom_target(docs ALL DEPENDS ${docs})

# The license in Debian's machine-readable copyright format: LICENSE's
# copyright line, then its text below that line, each line indented by one
# space. Configuring again when LICENSE changes keeps the two the same.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
file(READ LICENSE license)
if(NOT license MATCHES "^[^\n]*\n\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE is not a heading, a line 'Copyright (c) ...' and the text")
endif()
set(holders "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license " ${license}")
file(WRITE ${PROJECT_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${holders}
License: Expat
${license}
")

# Modes set here, not left to the umask of whoever installs or packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(readable PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(TARGETS trelk PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# A stripped program keeps no .comment (the compilers' names), as Debian strips
# them; the build ID stays. Its folder may be absolute, or relative to the
# prefix given when installing.
if(CMAKE_OBJCOPY)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    set(bin [==[${CMAKE_INSTALL_BINDIR}]==])
    cmake_path(ABSOLUTE_PATH bin BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
    execute_process(COMMAND [==[${CMAKE_OBJCOPY}]==] --remove-section=.comment \"\$ENV{DESTDIR}\${bin}/trelk\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
endif()
install(FILES ${PROJECT_BINARY_DIR}/trelk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 ${readable})
install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR} ${readable})
# lintian's overrides, for a static program, belong in the package alone, not in every install
if(TRELK_STATIC)
  install(FILES cmake/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME trelk COMPONENT package EXCLUDE_FROM_ALL ${readable})
endif()

# The NEWS entry on top names the version that project() sets.
file(STRINGS NEWS top LIMIT_COUNT 1)
string(REPLACE "\\;" ";" top "${top}") # file(STRINGS) escapes a ; in what it reads
if(NOT top MATCHES "^${PROJECT_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "NEWS begins with '${top}', not an entry for ${PROJECT_VERSION}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified)
if(TRELK_STATIC)
  list(APPEND CPACK_COMPONENTS_ALL package)
endif()
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PACKAGE_CONTACT "the trelk authors <trelk@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "It compares two fixed vectors of eight unsigned 64-bit integers lane by lane
with a single 512-bit unsigned not-less-than compare (VPCMPUQ) and prints the
8-bit mask as one line of binary digits. Processors without AVX-512F and
AVX-512DQ get the same line from a portable body, chosen at run time.
It is a small model of how such a kernel is built, dispatched and tested.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# An install folder given as an absolute path is staged under DESTDIR, and so
# packed from there: without, CPack's archives would install into it for real.
foreach(dir BINDIR MANDIR DOCDIR DATADIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(CPACK_SET_DESTDIR ON)
  endif()
endforeach()
# The target's name for its processor, not the host's, in the .deb and in the
# other generators' file names; where the build knows none, cpack refuses a
# binary package rather than take the host's.
if(TRELK_DEBIAN_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TRELK_DEBIAN_ARCH})
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${TRELK_DEBIAN_ARCH})
else()
  message(STATUS "No Debian architecture is known for this target: cpack will refuse to make a package")
endif()
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack.cmake)
# no package from what CPack's search cannot find; the package the same under
# any umask and on any filesystem
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/paths.cmake ${PROJECT_SOURCE_DIR}/cmake/dirs.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb.cmake ${PROJECT_SOURCE_DIR}/cmake/source.cmake)
# The source package (make package_source): the project's files as a tarball
# (cmake/cpack.cmake), the same bytes from any clone (cmake/source.cmake).
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "")
# A static program needs nothing at run time; a dynamic one, its libraries.
if(NOT TRELK_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
