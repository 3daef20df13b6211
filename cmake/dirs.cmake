# Run by cpack before it packs what it staged, for every generator: each
# directory 0755, as Debian wants, whatever umask it was made under. A symlink
# is packed as it is: it is neither followed (its target may lie outside, and
# is not ours to change) nor required to lead anywhere.
# a recursive search that does not descend through a symlink
cmake_policy(SET CMP0009 NEW)
set(dirs "${CPACK_TEMPORARY_DIRECTORY}")
# the folder's own name taken literally, not as a pattern
string(REGEX REPLACE "([][*?])" "[\\1]" literal "${CPACK_TEMPORARY_DIRECTORY}")
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${literal}/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    list(APPEND dirs "${entry}")
  endif()
endforeach()
file(CHMOD ${dirs} DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
