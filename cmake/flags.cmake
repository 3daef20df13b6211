# What the flags a packager passes mean beyond the C++ objects. Distributions
# set CXXFLAGS (and CFLAGS) but neither ASMFLAGS nor, for their maps, LDFLAGS:
# - -fcf-protection marks an object for CET, and the .S files mark themselves
#   where the compiler defines __CET__; one object left unmarked leaves the
#   program unmarked. It goes to the assembler sources where ASMFLAGS set none.
# - A prefix map of their own (-fdebug-prefix-map, -ffile-prefix-map) says
#   what the debugging information records. It goes to the assembler sources
#   and to GCC's link, which compiles again under LTO, where their flags set
#   none; TRELK_PACKAGER_MAPS then tells cmake/prefix.cmake to add no maps.
# TRELK_CET says whether the build asks for the full marking (IBT and SHSTK).

# trelk_genex_options(VAR): the options listed in VAR, made one string that a
# generator expression takes whole, whatever > , or ; their paths hold
function(trelk_genex_options var)
  set(list ${${var}})
  list(TRANSFORM list REPLACE ">" "$<ANGLE-R>")
  list(TRANSFORM list REPLACE "," "$<COMMA>")
  list(JOIN list "$<SEMICOLON>" list)
  set(${var} "${list}" PARENT_SCOPE)
endfunction()

set(steps cxx asm link)
set(flags CMAKE_CXX_FLAGS CMAKE_ASM_FLAGS CMAKE_EXE_LINKER_FLAGS)
foreach(step var IN ZIP_LISTS steps flags)
  separate_arguments(options UNIX_COMMAND "${${var}}")
  set(${step}_cet ${options})
  list(FILTER ${step}_cet INCLUDE REGEX "^-fcf-protection(=|$)")
  set(${step}_maps ${options})
  list(FILTER ${step}_maps INCLUDE REGEX "^-f(debug|file)-prefix-map=")
endforeach()

set(TRELK_PACKAGER_MAPS ${cxx_maps} ${asm_maps})
set(asm "")
if(NOT asm_cet)
  list(APPEND asm ${cxx_cet})
endif()
if(NOT asm_maps)
  list(APPEND asm ${cxx_maps})
endif()
set(link "")
if(NOT link_maps)
  list(APPEND link ${cxx_maps})
endif()
trelk_genex_options(asm)
trelk_genex_options(link)
target_compile_options(common INTERFACE "$<$<COMPILE_LANGUAGE:ASM>:${asm}>")
target_link_options(common INTERFACE "$<$<LINK_LANG_AND_ID:CXX,GNU>:${link}>")

# the last one given is the one that counts
list(POP_BACK cxx_cet cet)
if("${cet}" MATCHES "^-fcf-protection(=full)?$")
  set(TRELK_CET ON)
else()
  set(TRELK_CET OFF)
endif()
