# brumblox-replay run as a program: exit statuses, usage messages and a title-screen shot taken
# in the game's working directory.
add_test(NAME shell_replay_command_line
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/shell/replay_cli_test.sh
    $<TARGET_FILE:brumblox-replay> ${BRUMBLOX_GAME_DIR})
