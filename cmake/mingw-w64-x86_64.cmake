# Cross-builds Ordelin for 64-bit Windows with Debian's MinGW-w64 (the posix
# thread model, for std::thread and std::mutex) and runs what it builds under
# Wine: ctest, gtest discovery and every test that names a target go through
# scripts/windows/wine-run.sh.
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The executables link libgcc, libstdc++ and winpthread statically, so they
# need none of MinGW's DLLs beside them, only Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORDELIN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORDELIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORDELIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ORDELIN_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${ORDELIN_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${ORDELIN_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# Libraries and headers come from MinGW's own tree and from the folder where
# scripts/windows/build-deps.sh installs FreeType and GoogleTest
# (ORDELIN_WINDOWS_DEPS, by default deps/ in the build folder), never from
# the build machine's /usr; programs (the shell, python) from the machine.
if(NOT ORDELIN_WINDOWS_DEPS)
  set(ORDELIN_WINDOWS_DEPS ${CMAKE_BINARY_DIR}/deps)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORDELIN_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${ORDELIN_MINGW_TRIPLE} ${ORDELIN_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# winpthread is pulled in by libstdc++ (posix threads); -static makes the
# linker take its archive rather than the import library of its DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Wine runs the test programs: a private prefix in the build folder, made once
# and shared by every test, without X (console programs need none).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/wine-run.sh)
