# The installed game: a DESTDIR install checked and validated, then played from elsewhere.
add_test(NAME desktop_install
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/desktop/install_test.sh ${CMAKE_BINARY_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/screens ${CMAKE_CURRENT_BINARY_DIR}/installed_game)
# Real time and real key presses, like the end-to-end game: run it alone.
set_tests_properties(desktop_install PROPERTIES TIMEOUT 400 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
# The Debian package, built by CPack from this build tree and checked with dpkg-deb and lintian.
add_test(NAME desktop_package COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/desktop/package_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(desktop_package PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

# The command line: --help and --version with no display create nothing; bad lines exit 2.
add_test(NAME desktop_options
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/desktop/options_test.sh $<TARGET_FILE:brumblox>)
set_tests_properties(desktop_options PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
