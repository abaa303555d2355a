# Joins the page's parts (app/web/page/*.js) into the one script the page
# loads, ordelin.js: a header, then each part in the order given, all within
# one function, so that the parts share their names with one another and
# with nothing else on the page. The same parts give the same script, byte
# for byte.
#   cmake -DOUTPUT=<ordelin.js> -DPARTS=<a.js;b.js;…> -P join-page.cmake
if(NOT OUTPUT OR NOT PARTS)
  message(FATAL_ERROR "join-page.cmake: OUTPUT and PARTS are needed")
endif()
set(text "// Ordelin's page script, joined by the build from the parts in app/web/page/\n")
string(APPEND text "// (app/web/join-page.cmake), each marked below by its file's name.\n")
string(APPEND text "'use strict';\n\n(() => {\n")
foreach(part IN LISTS PARTS)
  get_filename_component(name ${part} NAME)
  file(READ ${part} body)
  string(APPEND text "// ---------------------------------------------------------------- ${name}\n\n${body}\n")
endforeach()
string(APPEND text "})();\n")
# Written beside and renamed, so that a server never sends half of it.
file(WRITE ${OUTPUT}.new "${text}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
