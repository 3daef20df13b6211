# What the flags a packager passes mean beyond the C++ objects. Distributions
# set CXXFLAGS (and CFLAGS) but not ASMFLAGS, and CMake reads no ASFLAGS. Each
# of these goes to the assembler sources where ASMFLAGS set none of its kind:
# - -fcf-protection marks an object for CET, and the .S files mark themselves
#   where the compiler defines __CET__; one object left unmarked leaves the
#   program unmarked.
# - The debugging options (-g, -g3, -gdwarf-4, ...): without them the entry,
#   the kernel and the memory functions have no lines in a debug package.
# - A prefix map (-fdebug-prefix-map, -ffile-prefix-map) says what the
#   debugging information records in place of the folders' real paths; the
#   build adds none of its own. (GCC's link, which compiles again under LTO,
#   has CXXFLAGS on its command line already.) TRELK_PACKAGER_MAPS holds the
#   maps the flags give.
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

set(kinds cet debug maps)
set(patterns "^-fcf-protection(=|$)" "^-g" "^-f(debug|file)-prefix-map=")
set(asm "")
foreach(step IN ITEMS cxx asm)
  string(TOUPPER "${step}" language)
  separate_arguments(options UNIX_COMMAND "${CMAKE_${language}_FLAGS}")
  foreach(kind pattern IN ZIP_LISTS kinds patterns)
    set(${step}_${kind} ${options})
    list(FILTER ${step}_${kind} INCLUDE REGEX "${pattern}")
    if(step STREQUAL "asm" AND NOT asm_${kind})
      list(APPEND asm ${cxx_${kind}})
    endif()
  endforeach()
endforeach()
set(TRELK_PACKAGER_MAPS ${cxx_maps} ${asm_maps})
trelk_genex_options(asm)
target_compile_options(common INTERFACE "$<$<COMPILE_LANGUAGE:ASM>:${asm}>")

# the last one given is the one that counts
list(POP_BACK cxx_cet cet)
if("${cet}" MATCHES "^-fcf-protection(=full)?$")
  set(TRELK_CET ON)
else()
  set(TRELK_CET OFF)
endif()
