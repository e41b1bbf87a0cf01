# The browser build in headless Chromium; skipped unless ./build.sh web has made it.
add_test(NAME web_page_in_chromium
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web/web_test.sh
    ${BRUMBLOX_ROOT} $<TARGET_FILE:brumblox-replay> ${BRUMBLOX_GAME_DIR})
set_tests_properties(web_page_in_chromium PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)

# The browser build stops with a clear message when Debian's sources of zlib and libpng cannot
# be had (apt-get is a stand-in; nothing is built).
add_test(NAME web_build_without_sources
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web/build_web_sources_test.sh ${BRUMBLOX_ROOT})

# Games sent from the browser build to the leaderboard server that serves it; skipped unless
# ./build.sh web has made the build.
if(TARGET brumblox-server)
  add_test(NAME web_leaderboard_sending
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web/leaderboard_send_test.sh ${BRUMBLOX_ROOT}
      $<TARGET_FILE:brumblox-server>)
  set_tests_properties(web_leaderboard_sending PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
