# The judging core (data/, practice/) is built without widgets and serves the
# window, the data set tools and the tests alike, so none of its files may
# include from the folders built on top of it.
# Usage: cmake -DROOT=<source folder> -P CoreIncludes.cmake
file(GLOB_RECURSE core_files ${ROOT}/data/* ${ROOT}/practice/*)
set(found "")
foreach(file IN LISTS core_files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](app|select|tools)/")
  foreach(line IN LISTS includes)
    string(APPEND found "\n  ${file}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "the judging core includes from the folders built on it:${found}")
endif()
message(STATUS "data/ and practice/ include only the core and the system")
