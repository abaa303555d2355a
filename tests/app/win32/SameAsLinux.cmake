# The Windows build against the Linux build (ORDELIN_LINUX_BUILD_DIR, by
# default build/ in the source folder): the same tool, run on both with the
# same arguments, must print the same. Skipped when the Linux build lacks it.
set(ORDELIN_LINUX_BUILD_DIR ${PROJECT_SOURCE_DIR}/build CACHE PATH
  "The Linux build whose tools the Windows tools are compared with")
set(wine_run ${PROJECT_SOURCE_DIR}/scripts/windows/wine-run.sh)
set(linux_bin ${ORDELIN_LINUX_BUILD_DIR}/bin)

# Every glyph of the shipped data set, pixel for pixel (a digest each).
add_test(NAME glyphs_same_as_linux
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/same_as_linux.sh "under Wine" ${wine_run}
    $<TARGET_FILE:ordelin-glyph-digests> ${linux_bin}/ordelin-glyph-digests
    --data ${PROJECT_SOURCE_DIR}/assets/data/KanjiDataXP.txt
    --font ${PROJECT_SOURCE_DIR}/assets/fonts/OrdelinKyokasho.ttf)

# The checker's table and summary of the shipped data set, every figure.
add_test(NAME checker_same_as_linux
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/same_as_linux.sh "under Wine" ${wine_run}
    $<TARGET_FILE:ordelin-check> ${linux_bin}/ordelin-check
    --data ${PROJECT_SOURCE_DIR}/assets/data/KanjiDataXP.txt
    --font ${PROJECT_SOURCE_DIR}/assets/fonts/OrdelinKyokasho.ttf
    --strokes ${PROJECT_SOURCE_DIR}/tools/dataset/OrdelinStrokes.ttf)

set_tests_properties(glyphs_same_as_linux checker_same_as_linux PROPERTIES SKIP_RETURN_CODE 77)

# ordelin-check.exe run from a folder with Japanese in its path, in a console
# whose output code page is 932: it passes, and leaves the console in 932.
add_executable(console_code_page console_code_page.cpp)
add_test(NAME checker_in_japanese_folder
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/test_tools_console.sh ${wine_run}
    $<TARGET_FILE:ordelin-check> $<TARGET_FILE:console_code_page> ${ORDELIN_PROGRAM_DIR})
