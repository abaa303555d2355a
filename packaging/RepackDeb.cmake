# Run by cpack after it has made the .deb: makes it again with dpkg-deb, so
# that nothing of the build machine's umask or clock is left in it. cpack's
# own archives take their modes from the umask (the members of the .deb and
# the folders of the package); dpkg-deb writes the members with fixed modes,
# its files sorted by name, owned by root, stamped no later than
# SOURCE_DATE_EPOCH, which CPackProject.cmake has set.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  # Folders 755, files 644 or 755, whatever the umask.
  execute_process(COMMAND chmod -R u+rwX,go+rX,go-w "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip -z9 --build "${tree}" "${deb}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
