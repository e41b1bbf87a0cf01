# The asset checks: sheet sizes and rectangles, the key colour, WAV and MIDI validity.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
foreach(check graphics audio)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/assets/check_${check}.py)
    add_test(NAME assets_${check}
      COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/assets/check_${check}.py ${BRUMBLOX_ROOT}/assets)
  endif()
endforeach()

# The game's named sprite rectangles (game/sprite_layout.h) are what layout.py says.
add_test(NAME assets_sprite_layout_header
  COMMAND Python3::Interpreter ${BRUMBLOX_ROOT}/tools/assets/graphics/sprite_header.py --check ${BRUMBLOX_ROOT})
