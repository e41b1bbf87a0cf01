# The game runs the same from its archives as from loose folders: the same state, trace and
# pictures after a scripted run of the replay tool in each working directory.
# Run with -DREPLAY=<brumblox-replay> -DARCHIVES=<dir> -DLOOSE=<dir> -DWORK=<scratch directory>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/keys.txt "# into the normal game, then walk and bite\n80-82 enter\n260-300 left\n300-420 space\n")
foreach(kind archives loose)
  if(kind STREQUAL "archives")
    set(dir ${ARCHIVES})
  else()
    set(dir ${LOOSE})
  endif()
  execute_process(COMMAND ${REPLAY} --dir ${dir} --frames 480 --seed 7 --keys ${WORK}/keys.txt
                          --state ${WORK}/${kind}.state --trace ${WORK}/${kind}.trace
                          --shot 40:${WORK}/${kind}_40.png --shot 470:${WORK}/${kind}_470.png
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "replay in ${dir}: exit ${status}\n${err}")
  endif()
endforeach()
foreach(file .state .trace _40.png _470.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/archives${file} ${WORK}/loose${file}
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "archives${file} and loose${file} differ")
  endif()
endforeach()
# Every picture and sound loaded: no handle is -1.
file(STRINGS ${WORK}/archives.state failed REGEX "^(img|snd)[A-Za-z0-9_\\[\\]]* -1$")
if(failed)
  message(FATAL_ERROR "assets that did not load from the archives: ${failed}")
endif()
