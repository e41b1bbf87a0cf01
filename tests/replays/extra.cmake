# The recorded replays: every state, trace and shot of a set of whole games must match what was
# recorded, so a change that should leave the game alone proves it does.
add_test(NAME replays_match_recordings
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/replays/check_replays.sh
    $<TARGET_FILE:brumblox-replay> ${BRUMBLOX_GAME_DIR})
