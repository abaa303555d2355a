# Writes the page (index.html) with the scripts it marks data-inline
# written into it: each <script src="NAME" data-inline></script> becomes
# <script> holding NAME's text (a file beside the page's source), so that
# the page runs it as it is read, with no request of its own.
#   cmake -DINPUT=<index.html> -DOUTPUT=<index.html> -P inline-scripts.cmake
if(NOT INPUT OR NOT OUTPUT)
  message(FATAL_ERROR "inline-scripts.cmake: INPUT and OUTPUT are needed")
endif()
get_filename_component(folder ${INPUT} DIRECTORY)
file(READ ${INPUT} page)
string(REGEX MATCHALL "<script src=\"[^\"]+\" data-inline></script>" tags "${page}")
foreach(tag IN LISTS tags)
  string(REGEX REPLACE "<script src=\"([^\"]+)\".*" "\\1" name "${tag}")
  file(READ ${folder}/${name} script)
  string(FIND "${script}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "inline-scripts.cmake: ${name} holds </script, which would end it early in the page")
  endif()
  string(REPLACE "${tag}" "<script>\n${script}</script>" page "${page}")
endforeach()
# Written beside and renamed, so that a server never sends half of it.
file(WRITE ${OUTPUT}.new "${page}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
