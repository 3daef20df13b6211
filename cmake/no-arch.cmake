# Read by cpack for a target whose Debian architecture the build does not know:
# no binary package is made rather than one marked with the host's. The source
# package, which installs no build, is made all the same.
if(CPACK_INSTALL_CMAKE_PROJECTS)
  message(FATAL_ERROR "No Debian architecture is known for this build's target: "
    "no package is made rather than one marked with the host's")
endif()
