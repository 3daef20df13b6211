# What the compiler builds for, read from its own predefined macros rather than
# from the host: TRELK_DEBIAN_ARCH is amd64, i386, arm64, or empty for a target
# whose Debian architecture this build does not know.
include(CheckCXXSourceCompiles)
block(SCOPE_FOR VARIABLES PROPAGATE TRELK_DEBIAN_ARCH)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY) # compile only: no C library needed
set(TRELK_DEBIAN_ARCH "")
foreach(arch amd64 i386 arm64)
  if(arch STREQUAL "amd64")
    set(test "defined(__x86_64__) && !defined(__ILP32__)") # -mx32 defines __x86_64__ too
  elseif(arch STREQUAL "i386")
    set(test "defined(__i386__)")
  else()
    set(test "defined(__aarch64__) && !defined(__ILP32__)")
  endif()
  check_cxx_source_compiles("#if !(${test})\n#error not ${arch}\n#endif\nint main() {}"
    TRELK_TARGET_${arch})
  if(TRELK_TARGET_${arch})
    set(TRELK_DEBIAN_ARCH ${arch})
  endif()
endforeach()
endblock()
