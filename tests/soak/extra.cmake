# The soak run itself, short: a few whole games of each plan and one long game played to
# time-up, every invariant checked after every pass.
if(TARGET brumblox-soak)
  add_test(NAME soak_games
    COMMAND brumblox-soak --dir ${BRUMBLOX_GAME_DIR} --work ${CMAKE_CURRENT_BINARY_DIR}/soak --games 7 --long-games 1)
  set_tests_properties(soak_games PROPERTIES TIMEOUT 900)
endif()
