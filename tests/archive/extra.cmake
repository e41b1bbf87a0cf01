# The archive tests make their fixtures with the archive tool's writer; the tool itself is tested
# from the command line (also against links, pipes and odd names), and the fuzz corpora are
# replayed.
if(TARGET test_archive AND TARGET brumblox_dfs_writer)
  target_link_libraries(test_archive PRIVATE brumblox_dfs_writer)
endif()

if(TARGET brumblox-dfs)
  add_test(NAME archive_dfs_cli
    COMMAND ${CMAKE_COMMAND} -DDFS=$<TARGET_FILE:brumblox-dfs> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/dfs_cli
            -P ${CMAKE_CURRENT_SOURCE_DIR}/archive/dfs_cli_test.cmake)
  add_test(NAME archive_dfs_links
    COMMAND ${CMAKE_COMMAND} -DDFS=$<TARGET_FILE:brumblox-dfs> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/dfs_links
            -P ${CMAKE_CURRENT_SOURCE_DIR}/archive/dfs_links_test.cmake)
endif()

# The fuzz corpora, replayed by the fuzz targets built with the normal compiler (the targets are
# defined later, in fuzz/, and resolved when the build is generated).
if(EXISTS ${BRUMBLOX_ROOT}/fuzz/CMakeLists.txt)
  foreach(target fuzz_archive_reader fuzz_packed_block fuzz_normalize_path fuzz_replay_file)
    add_test(NAME ${target}_corpus COMMAND ${target}_replay ${BRUMBLOX_ROOT}/fuzz/corpus/${target})
  endforeach()
  foreach(loader fuzz_load_picture:graphic fuzz_load_strip:graphic fuzz_load_sound:sound fuzz_start_music:bgm)
    string(REPLACE ":" ";" loader ${loader})
    list(GET loader 0 target)
    list(GET loader 1 kind)
    add_test(NAME ${target}_corpus
      COMMAND ${target}_replay ${BRUMBLOX_ROOT}/fuzz/corpus/${target} ${BRUMBLOX_ROOT}/assets/${kind})
  endforeach()
endif()

# The game from build/game/ (archives) against build/game-loose/ (loose folders).
if(TARGET brumblox-replay AND DEFINED BRUMBLOX_LOOSE_GAME_DIR)
  add_test(NAME archive_game_matches_loose
    COMMAND ${CMAKE_COMMAND} -DREPLAY=$<TARGET_FILE:brumblox-replay> -DARCHIVES=${BRUMBLOX_GAME_DIR}
            -DLOOSE=${BRUMBLOX_LOOSE_GAME_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/archive_vs_loose
            -P ${CMAKE_CURRENT_SOURCE_DIR}/archive/archive_vs_loose_test.cmake)
endif()
