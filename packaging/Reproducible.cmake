# Reproducible builds: two builds of the same commit, in different folders and
# at different times, make the same programs and the same Debian package
# (tests/install/test_reproducible.sh checks it).
#
# - No folder of the build machine in what is compiled: debugging information
#   and __FILE__ name the checkout "." and the build folder "build". The build
#   ID, a hash of the linked file with its debugging information, is then the
#   same too, and the package's stripped files keep it.
# - One time for every time stamp, ORDELIN_SOURCE_DATE_EPOCH: the
#   SOURCE_DATE_EPOCH of the environment when it is set, else the time of the
#   commit checked out, else the date of the latest entry of
#   packaging/changelog. Qt's resource compiler stamps the icons compiled into
#   the program with it, and the package's files are stamped with it
#   (packaging/CPackProject.cmake).
add_compile_options(
  "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
  # Given last, so that it is the one applied inside a build folder that lies
  # in the checkout.
  "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
  execute_process(COMMAND git -C "${PROJECT_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  # Configured again after every commit and checkout (git logs each in
  # logs/HEAD), so that the time stamp stays the commit's checked out.
  execute_process(COMMAND git -C "${PROJECT_SOURCE_DIR}" rev-parse --git-path logs/HEAD
    OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  get_filename_component(head_log "${head_log}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
  if(EXISTS "${head_log}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" trailer REGEX "^ -- .*>  " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" date "${trailer}")
  execute_process(COMMAND date -u -d "${date}" +%s OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
set(ORDELIN_SOURCE_DATE_EPOCH "${epoch}")
message(STATUS "Time stamp of the build: ${ORDELIN_SOURCE_DATE_EPOCH}")

# Build steps that are not compilations (Qt's resource compiler among them)
# run with it as SOURCE_DATE_EPOCH.
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM
  "${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${ORDELIN_SOURCE_DATE_EPOCH}")
