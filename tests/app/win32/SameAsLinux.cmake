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
