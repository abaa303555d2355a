# The core (data/, practice/, select/) is built without any toolkit and serves
# both windows, the data set tools and the tests alike, so none of its files
# may include from the folders built on top of it, nor Qt.
# Usage: cmake -DROOT=<source folder> -P CoreIncludes.cmake
file(GLOB_RECURSE core_files ${ROOT}/data/* ${ROOT}/practice/* ${ROOT}/select/*)
set(found "")
foreach(file IN LISTS core_files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*([\"<](app|winapp|tools)/|<Q)")
  foreach(line IN LISTS includes)
    string(APPEND found "\n  ${file}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "the core includes from the folders built on it, or Qt:${found}")
endif()
message(STATUS "data/, practice/ and select/ include neither a front end nor Qt")
