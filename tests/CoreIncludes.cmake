# The core (data/, practice/, select/) and the application shell (the files
# directly in app/) are built without any toolkit and serve every front end,
# the data set tools and the tests alike. So no file in those folders may
# include a front end (app/<toolkit>/), the tools, Qt, the Windows headers or
# emscripten's; the only exception is the Windows side of a system function
# that the build picks for Windows (a file named *Windows.cpp, as the code
# page conversion). A front end's folder under app/ holds its toolkit's work
# alone. The layers stand on each other in one direction only: the core
# includes nothing of app/, the tools (tools/) stand on the core and include
# nothing of app/ either, and no front end includes another's folder. The
# rule goes by folder: a new file is under it as soon as it exists.
# Usage: cmake -DROOT=<source folder> -P CoreIncludes.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE core_files LIST_DIRECTORIES false ${ROOT}/data/* ${ROOT}/practice/* ${ROOT}/select/*)
file(GLOB shell_files LIST_DIRECTORIES false ${ROOT}/app/*)
file(GLOB_RECURSE tool_files LIST_DIRECTORIES false ${ROOT}/tools/*)
file(GLOB face_folders LIST_DIRECTORIES true ${ROOT}/app/*)
list(FILTER core_files INCLUDE REGEX "\\.(h|hpp|cpp|cc)$")
list(FILTER shell_files INCLUDE REGEX "\\.(h|hpp|cpp|cc)$")
list(FILTER tool_files INCLUDE REGEX "\\.(h|hpp|cpp|cc)$")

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
# The core and the tools below the shell.
set(app "[\"<]app/")
foreach(file IN LISTS core_files tool_files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "${app}")
      string(APPEND found "\n  ${file}: ${line} (the core and the tools stand below app/)")
    endif()
  endforeach()
endforeach()

# Each front end beside, not on, the others.
set(face_count 0)
foreach(folder IN LISTS face_folders)
  if(NOT IS_DIRECTORY ${folder})
    continue()
  endif()
  get_filename_component(face ${folder} NAME)
  math(EXPR face_count "${face_count} + 1")
  file(GLOB_RECURSE face_files LIST_DIRECTORIES false ${folder}/*)
  list(FILTER face_files INCLUDE REGEX "\\.(h|hpp|cpp|cc)$")
  foreach(file IN LISTS face_files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "[\"<]app/([^/\">]+)/" AND NOT CMAKE_MATCH_1 STREQUAL face)
        string(APPEND found "\n  ${file}: ${line} (one front end includes another)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(NOT core_files OR NOT shell_files OR NOT tool_files OR face_count LESS 3)
  message(FATAL_ERROR "no core or shell files found under ${ROOT}")
endif()
if(found)
  message(FATAL_ERROR "a file includes what its layer may not (data/, practice/, select/ and app/* no front end, tool or toolkit; the core and tools/ nothing of app/; a front end no other front end):${found}")
endif()
list(LENGTH core_files core_count)
list(LENGTH shell_files shell_count)
list(LENGTH tool_files tool_count)
message(STATUS "${core_count} files of data/, practice/, select/, ${shell_count} of app/, ${tool_count} of tools/ and ${face_count} front ends keep to their layers")
