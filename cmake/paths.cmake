# Run by cpack before it packs what it staged, for every generator: CPack looks
# for what it packs with a file search that reads [ and ] in a folder's path
# as a pattern (a[1] matches a1, not a[1]), and would make an empty or partial
# package without a word; this refuses instead.
# search FOLDER ADVICE: whether CPack's search finds what is under FOLDER
function(search folder advice)
  if(NOT folder MATCHES "[][*?]")
    return()
  endif()
  string(REGEX REPLACE "([][*?])" "[\\1]" literal "${folder}")
  file(GLOB_RECURSE found LIST_DIRECTORIES true "${folder}/*")
  file(GLOB_RECURSE there LIST_DIRECTORIES true "${literal}/*")
  list(LENGTH found found)
  list(LENGTH there there)
  if(NOT found EQUAL there)
    message(FATAL_ERROR "cpack cannot package from ${folder}: its search reads the [ ] * ? in that "
      "path as a pattern, and finds ${found} of the ${there} files and folders there. ${advice}")
  endif()
endfunction()
search("${CPACK_TEMPORARY_DIRECTORY}" "Make the package in a folder whose path has none of them (cpack -B FOLDER).")
# the folders copied in, each given with where it goes
set(pairs ${CPACK_INSTALLED_DIRECTORIES})
while(pairs)
  list(POP_FRONT pairs folder to)
  search("${folder}" "Move the files to a folder whose path has none of them.")
endwhile()
