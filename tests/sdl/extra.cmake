# The game in a real window under Xvfb, and its failed start without a display.
add_test(NAME sdl_real_window
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sdl/real_window_test.sh $<TARGET_FILE:brumblox> ${BRUMBLOX_GAME_DIR})
set_tests_properties(sdl_real_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# Pause and mute in the real window: P holds the game for several seconds, M marks the sound.
add_test(NAME sdl_pause_window
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sdl/pause_window_test.sh $<TARGET_FILE:brumblox>
    ${BRUMBLOX_GAME_DIR} ${CMAKE_CURRENT_BINARY_DIR}/pause_window)
set_tests_properties(sdl_pause_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)

add_test(NAME sdl_window_taps
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sdl/window_taps_test.sh $<TARGET_FILE:brumblox> ${BRUMBLOX_GAME_DIR})
set_tests_properties(sdl_window_taps PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

add_test(NAME sdl_window_fullscreen
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sdl/window_fullscreen_test.sh $<TARGET_FILE:brumblox> ${BRUMBLOX_GAME_DIR})
set_tests_properties(sdl_window_fullscreen PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# The waits of a real X window, which the dummy video driver cannot show.
add_test(NAME sdl_window_wait
  COMMAND xvfb-run -a -s "-screen 0 640x480x24" $<TARGET_FILE:test_sdl> --gtest_filter=SdlXWindowWait.*)
set_tests_properties(sdl_window_wait PROPERTIES TIMEOUT 60)

# A game played in the real window to its ranking, with key presses and with a gamepad (one of
# SDL's virtual controllers, driven through the pipe BRUMBLOX_TEST_PAD names): its replay is
# kept and verifies, in a process of its own, to the score hs.dat holds.
foreach(input keys pad)
  add_test(NAME sdl_record_window_${input}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sdl/record_window_test.sh ${input}
      $<TARGET_FILE:brumblox> $<TARGET_FILE:brumblox-replay> ${BRUMBLOX_GAME_DIR})
  set_tests_properties(sdl_record_window_${input} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
endforeach()

# Watching a replay in the real window: pictures of stepped passes equal the headless run's, the
# best game's ranking shows, refusals take one line, and the player's files stay as they were.
add_test(NAME sdl_watch_window
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sdl/watch_window_test.sh $<TARGET_FILE:brumblox>
    ${BRUMBLOX_GAME_DIR} $<TARGET_FILE:brumblox-replay> ${BRUMBLOX_ROOT}/tests/replays/normal_game.keys)
set_tests_properties(sdl_watch_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)

# The player's settings in the real window, its sound captured by SDL's disk audio driver.
add_test(NAME sdl_settings_window
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sdl/settings_window_test.sh $<TARGET_FILE:brumblox> ${BRUMBLOX_GAME_DIR})
set_tests_properties(sdl_settings_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)

# The leaderboard client in the real window against a server of its own on a free loopback port:
# the outbox sent at the start, a game played sent with its note, nothing sent while watching,
# a game kept in the outbox while the server is down.
if(TARGET brumblox-server)
  add_test(NAME sdl_leaderboard_window
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sdl/leaderboard_window_test.sh $<TARGET_FILE:brumblox>
      ${BRUMBLOX_GAME_DIR} $<TARGET_FILE:brumblox-server> ${CMAKE_BINARY_DIR}/tests/server/replays)
  set_tests_properties(sdl_leaderboard_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400
    FIXTURES_REQUIRED server_replays)
endif()
