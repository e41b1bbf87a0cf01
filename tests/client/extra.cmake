# The desktop's leaderboard client against a brumblox-server each case starts on a free loopback
# port, with the replays the server's tests record.
if(NOT TARGET brumblox_server_core)
  return()
endif()
find_package(ZLIB REQUIRED)
add_executable(test_client ${CMAKE_CURRENT_SOURCE_DIR}/client/leaderboard_client_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/server/server_process.cpp ${CMAKE_CURRENT_SOURCE_DIR}/shell/shell_fixture.cpp
  ${BRUMBLOX_ROOT}/tests/support/test_main.cpp)
target_include_directories(test_client PRIVATE ${BRUMBLOX_ROOT})
target_link_libraries(test_client PRIVATE brumblox_desktop brumblox_replay_core brumblox_game brumblox_kit_headless ZLIB::ZLIB
  GTest::gtest GTest::gmock)
target_compile_definitions(test_client PRIVATE
  BRUMBLOX_SOURCE_DIR="${BRUMBLOX_ROOT}" BRUMBLOX_BINARY_DIR="${CMAKE_BINARY_DIR}"
  BRUMBLOX_GAME_DIR="${BRUMBLOX_GAME_DIR}")
add_dependencies(test_client brumblox-server brumblox-replay)
gtest_discover_tests(test_client WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60
  NO_PRETTY_VALUES PROPERTIES FIXTURES_REQUIRED server_replays TIMEOUT 180)
