# brumblox-replay run as a program: exit statuses, usage messages and a title-screen shot taken
# in the game's working directory.
add_test(NAME shell_replay_command_line
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/shell/replay_cli_test.sh
    $<TARGET_FILE:brumblox-replay> ${BRUMBLOX_GAME_DIR})

# The game with broken, missing and misplaced assets (loose files, archives, pipes, huge files).
if(TARGET brumblox AND DEFINED BRUMBLOX_LOOSE_GAME_DIR)
  add_test(NAME shell_broken_assets
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/shell/broken_assets_test.sh
      $<TARGET_FILE:brumblox-replay> $<TARGET_FILE:brumblox> ${BRUMBLOX_LOOSE_GAME_DIR}
      ${BRUMBLOX_GAME_DIR} ${BRUMBLOX_ROOT}/tests/replays/normal_game.keys)
  set_tests_properties(shell_broken_assets PROPERTIES TIMEOUT 600)
endif()

# Recording a headless game to a replay file and verifying it, as a program.
add_test(NAME shell_replay_record_verify
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/shell/replay_verify_cli_test.sh
    $<TARGET_FILE:brumblox-replay> ${BRUMBLOX_GAME_DIR} ${BRUMBLOX_ROOT}/tests/replays/normal_game.keys)

# A game played from the build tree writes its high scores beside build/game, never into it.
add_test(NAME shell_play_directory
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/shell/play_directory_test.sh ${BRUMBLOX_ROOT}
    $<TARGET_FILE:brumblox-replay> ${BRUMBLOX_GAME_DIR})

# Games of a session verified one by one in processes of their own (many_games_test.cpp).
add_dependencies(test_shell brumblox-replay)
