# brumblox-dfs against trees and targets that hold symbolic links, pipes and names with control
# bytes: pack never follows a link out of the tree or round a loop and names what it skips,
# extract never writes through a link, names print escaped, and every failure is exit 1.
# Run with -DDFS=<tool> -DWORK=<scratch directory>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/tree/sub ${WORK}/outside)
file(WRITE ${WORK}/tree/real.txt "real")
file(WRITE ${WORK}/outside/secret.txt "secret")
file(CREATE_LINK real.txt ${WORK}/tree/inside_link.txt SYMBOLIC)
file(CREATE_LINK ${WORK}/outside/secret.txt ${WORK}/tree/outside_link.txt SYMBOLIC)
file(CREATE_LINK ${WORK}/outside ${WORK}/tree/outside_dir SYMBOLIC)
file(CREATE_LINK .. ${WORK}/tree/sub/up SYMBOLIC)
file(CREATE_LINK loop ${WORK}/tree/loop SYMBOLIC)
execute_process(COMMAND mkfifo ${WORK}/tree/pipe)
string(ASCII 10 newline)
string(ASCII 27 escape)
file(WRITE "${WORK}/tree/two${newline}lines${escape}[2J.txt" "x")

function(run expected_status)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 20)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "${ARGN}: exit ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
  set(run_errors "${err}" PARENT_SCOPE)
endfunction()

function(expect_in text what)
  string(FIND "${text}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${what}\" in:\n${text}")
  endif()
endfunction()

run(0 ${DFS} pack ${WORK}/tree ${WORK}/links.dfs)
foreach(line "outside_link.txt: symbolic link out of the tree, skipped"
             "outside_dir: symbolic link to a directory, not followed, skipped"
             "up: symbolic link to a directory, not followed, skipped"
             "loop: symbolic link that leads nowhere or round a loop, skipped"
             "pipe: not a regular file or directory, skipped")
  expect_in("${run_errors}" "${line}")
endforeach()
run(0 ${DFS} list ${WORK}/links.dfs)
set(expected "inside_link.txt 4\nreal.txt 4\ntwo\\x0Alines\\x1B[2J.txt 1\n")
if(NOT run_output STREQUAL expected)
  message(FATAL_ERROR "list:\n${run_output}\nexpected:\n${expected}")
endif()

# A target whose directory is a link elsewhere, and whose file is a link elsewhere.
file(MAKE_DIRECTORY ${WORK}/deep/graphic ${WORK}/target ${WORK}/elsewhere)
file(WRITE ${WORK}/deep/graphic/a.png "picture")
file(WRITE ${WORK}/deep/top.txt "top")
run(0 ${DFS} pack ${WORK}/deep ${WORK}/deep.dfs)
file(CREATE_LINK ${WORK}/elsewhere ${WORK}/target/graphic SYMBOLIC)
file(CREATE_LINK ${WORK}/elsewhere/top.txt ${WORK}/target/top.txt SYMBOLIC)
run(1 ${DFS} extract ${WORK}/deep.dfs ${WORK}/target)
expect_in("${run_errors}" "graphic\\a.png: a symbolic link is in the way, not written through, skipped")
expect_in("${run_errors}" "top.txt: a symbolic link is in the way, not written through, skipped")
file(GLOB written ${WORK}/elsewhere/*)
if(written)
  message(FATAL_ERROR "extract wrote through a link: ${written}")
endif()

run(1 ${DFS} pack ${WORK}/missing ${WORK}/x.dfs)
expect_in("${run_errors}" "missing: ")
run(1 ${DFS} pack ${WORK}/tree ${WORK}/tree/real.txt/x.dfs)
run(1 ${DFS} extract ${WORK}/deep.dfs ${WORK}/tree/real.txt)
run(2 ${DFS} list "-bad${newline}option")
expect_in("${run_errors}" "unknown option -bad\\x0Aoption")
