# Read by cpack before it makes the package. Every file of the package and the
# package's own archives are stamped with the build's time
# (packaging/Reproducible.cmake), unless SOURCE_DATE_EPOCH is set already.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_ORDELIN_SOURCE_DATE_EPOCH}")
endif()
