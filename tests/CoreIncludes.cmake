# The core (data/, practice/, select/) is built without any toolkit and serves
# both windows, the data set tools and the tests alike, so none of its files
# may include from the folders built on top of it, nor Qt, nor the Windows
# headers: only the Windows side of a system function that the build picks
# for Windows (a file named *Windows.cpp, as the code page conversion) uses
# those. The application shell in app/ (Shell, ShellHost), which both
# windows run, sits on the core under the same rule; of app/ it includes only
# itself and the toolkit-free CommandLine.h.
# Usage: cmake -DROOT=<source folder> -P CoreIncludes.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE core_files ${ROOT}/data/* ${ROOT}/practice/* ${ROOT}/select/*)
set(shell_names Shell.h Shell.cpp ShellHost.h CommandLine.h)
set(shell_files "")
foreach(name IN LISTS shell_names)
  list(APPEND shell_files ${ROOT}/app/${name})
endforeach()
set(toolkit "<Q|[\"<](winapp|tools)/")
set(windows "<([Ww]indows|winuser|wingdi|mmsystem)\\.h>")

set(found "")
foreach(file IN LISTS core_files shell_files)
  if(NOT EXISTS ${file})
    string(APPEND found "\n  ${file}: missing")
    continue()
  endif()
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*([\"<](app|winapp|tools)/|<)")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "[\"<]app/([^\">]*)" app_include "${line}")
    set(app_name "${CMAKE_MATCH_1}")
    if(line MATCHES "${toolkit}" OR (line MATCHES "${windows}" AND NOT file MATCHES "/[^/]*Windows\\.cpp$"))
      string(APPEND found "\n  ${file}: ${line}")
    elseif(app_include AND (file IN_LIST core_files OR NOT app_name IN_LIST shell_names))
      string(APPEND found "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "the core or the shell includes from the folders built on it, Qt or Windows:${found}")
endif()
message(STATUS "data/, practice/, select/ and the shell in app/ include neither a front end, Qt nor Windows")
