# Builds Ordelin's core and its command-line tools for WebAssembly with
# Debian's emscripten: the web page's module, and the tools run under Node.js
# by the tests (ctest runs them with node).
#
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/wasm32-emscripten.cmake
#
# On top of emscripten's own toolchain file: FreeType from the folder where
# scripts/web/build-deps.sh installs it (ORDELIN_WEB_DEPS, by default deps/
# in the build folder), exceptions as WebAssembly exceptions (the data set's
# errors are thrown and caught), and Debian's acorn for emcc's JavaScript
# optimiser, which a Node.js other than Debian's does not find by itself.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT
  OUTPUT_VARIABLE ORDELIN_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT EXISTS "${ORDELIN_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "emscripten not found (em-config EMSCRIPTEN_ROOT): scripts/web/setup.sh installs it")
endif()
include("${ORDELIN_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

if(NOT ORDELIN_WEB_DEPS)
  set(ORDELIN_WEB_DEPS ${CMAKE_BINARY_DIR}/deps)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORDELIN_WEB_DEPS)
list(APPEND CMAKE_FIND_ROOT_PATH ${ORDELIN_WEB_DEPS})

set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions")

if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
endif()
