# The leaderboard server's tests: unit tables, and the API and hostile clients against a
# server each case starts on a free loopback port, over SQLite and over a throwaway PostgreSQL
# cluster that a fixture starts (as nobody under root) and stops. The replays they send are
# recorded once by another fixture.
if(NOT TARGET brumblox_server_core)
  return()
endif()
file(GLOB server_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/server/*.cpp)
add_executable(test_server ${server_test_sources} ${BRUMBLOX_ROOT}/tests/support/test_main.cpp)
target_include_directories(test_server PRIVATE ${BRUMBLOX_ROOT})
target_link_libraries(test_server PRIVATE brumblox_server_core GTest::gtest GTest::gmock)
target_compile_definitions(test_server PRIVATE
  BRUMBLOX_SOURCE_DIR="${BRUMBLOX_ROOT}" BRUMBLOX_BINARY_DIR="${CMAKE_BINARY_DIR}"
  BRUMBLOX_GAME_DIR="${BRUMBLOX_GAME_DIR}")
add_dependencies(test_server brumblox-server brumblox-replay)

set(server_test_state ${CMAKE_BINARY_DIR}/tests/server)
add_test(NAME server_postgres_start
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/server/pg_cluster.sh start ${server_test_state})
add_test(NAME server_postgres_stop
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/server/pg_cluster.sh stop ${server_test_state})
add_test(NAME server_replays_recorded
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/server/make_replays.sh $<TARGET_FILE:brumblox-replay>
    ${BRUMBLOX_GAME_DIR} ${BRUMBLOX_ROOT}/tests/replays ${server_test_state}/replays)
# One fixture for both, as gtest_discover_tests passes a property a single value.
set_tests_properties(server_postgres_start server_replays_recorded PROPERTIES
  FIXTURES_SETUP server_setup)
set_tests_properties(server_postgres_stop PROPERTIES FIXTURES_CLEANUP server_setup)
gtest_discover_tests(test_server WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 60
  NO_PRETTY_VALUES PROPERTIES FIXTURES_REQUIRED server_setup TIMEOUT 120)

# The page in headless Chromium (puppeteer-core from tests/web, which ./build.sh web installs).
add_test(NAME server_page_in_chromium
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/server/page_test.sh ${BRUMBLOX_ROOT}
    $<TARGET_FILE:brumblox-server> $<TARGET_FILE:brumblox-replay> ${BRUMBLOX_GAME_DIR}
    ${server_test_state}/replays ${server_test_state})
set_tests_properties(server_page_in_chromium PROPERTIES FIXTURES_REQUIRED server_setup TIMEOUT 120)
