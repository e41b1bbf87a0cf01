# The real window: one normal game played from the title to the ranking and back, with key
# presses on a virtual display (xvfb-run, xdotool); pictures of each screen go to end_to_end/.
add_test(NAME screens_end_to_end
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/screens/end_to_end_test.sh
    $<TARGET_FILE:brumblox> ${BRUMBLOX_GAME_DIR} ${CMAKE_CURRENT_BINARY_DIR}/end_to_end)
# Real time and real key presses: run it alone so that other tests do not slow its frames.
set_tests_properties(screens_end_to_end PROPERTIES TIMEOUT 400 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
