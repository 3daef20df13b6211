# Read by cpack for a target whose Debian architecture the build does not know.
message(FATAL_ERROR "No Debian architecture is known for this build's target: "
  "no package is made rather than one marked with the host's")
