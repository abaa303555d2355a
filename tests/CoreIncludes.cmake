# The core (data/, practice/, select/) and the application shell (the files
# directly in app/) are built without any toolkit and serve every front end,
# the data set tools and the tests alike. So no file in those folders may
# include a front end (app/<toolkit>/), the tools, Qt, the Windows headers or
# emscripten's; the only exception is the Windows side of a system function
# that the build picks for Windows (a file named *Windows.cpp, as the code
# page conversion). A front end's folder under app/ holds its toolkit's work
# alone. The rule goes by folder: a new file is under it as soon as it exists.
# Usage: cmake -DROOT=<source folder> -P CoreIncludes.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE core_files LIST_DIRECTORIES false ${ROOT}/data/* ${ROOT}/practice/* ${ROOT}/select/*)
file(GLOB shell_files LIST_DIRECTORIES false ${ROOT}/app/*)
list(FILTER core_files INCLUDE REGEX "\\.(h|hpp|cpp|cc)$")
list(FILTER shell_files INCLUDE REGEX "\\.(h|hpp|cpp|cc)$")

# What the toolkit-free files may not include: a front end's folder, the
# tools, a Qt header (<QWidget>, <QtCore/...>, <Qt>), and a system header of
# a toolkit (Windows, the browser).
set(front_end "[\"<]app/[^/\">]+/")
set(tools "[\"<]tools/")
set(qt "<Q[A-Za-z_]*[>/]")
set(windows "<([Ww]indows|winuser|wingdi|mmsystem|commctrl|shellapi|shlobj|dwmapi)\\.h>")
set(browser "<(emscripten|emscripten/[^>]*)(\\.h)?>")

set(found "")
foreach(file IN LISTS core_files shell_files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "${front_end}" OR line MATCHES "${tools}" OR line MATCHES "${qt}" OR line MATCHES "${browser}"
       OR (line MATCHES "${windows}" AND NOT file MATCHES "/[^/]*Windows\\.cpp$"))
      string(APPEND found "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(NOT core_files OR NOT shell_files)
  message(FATAL_ERROR "no core or shell files found under ${ROOT}")
endif()
if(found)
  message(FATAL_ERROR "a toolkit-free file (data/, practice/, select/, app/*) includes a front end, the tools or a toolkit:${found}")
endif()
list(LENGTH core_files core_count)
list(LENGTH shell_files shell_count)
message(STATUS "${core_count} files of data/, practice/, select/ and ${shell_count} of app/ include no front end and no toolkit")
