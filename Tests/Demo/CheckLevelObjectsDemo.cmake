# The game bundle started in its gameplay scene at the test level "TestLevelObjects" (fresh
# preferences name the scene and the level): a universe with one room of 16 x 9 around the origin,
# seen by the room's own camera (orthographic size 4.45, clear (0.1, 0.3, 0.2)). The hero from the
# shared prefab (level 1, his red form) stands on a platform at x 0 whose top is at y -1 (its self
# runner reports its moves; its machine: speed 2, pause 1, a trip of (4, 0)); the run's legs press
# him down onto it. The room's placements: a pooled push block 3 above a pressure plate (ids
# "plateA" / "plateA0") on the floor (top y -3.5), a gate of "plateA" / "plateA0" announcing "ALL",
# and a spawner (delay 2, interval 1, on at "ALL") whose marker prefab logs "marker at <game time>"
# as each copy wakes. No input: the block falls onto the plate by itself.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DIMAGE_COMPARE=<image_compare>
#         -DFEED=<level-objects.json> -DOUTPUT=<folder> -P CheckLevelObjectsDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})

function(run_room name frames)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json
       "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"TestLevelObjects\"}\n")
  set(ENV{XDG_DATA_HOME} ${data})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames ${frames} --frame-time 0.0333333
                          --input ${FEED} ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the level objects' run ${name} did not run (status ${status}):\n${output}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
endfunction()

function(count_lines text line result)
  string(REPLACE "${line}" "\n" split "${text}")
  string(LENGTH "${text}" before)
  string(LENGTH "${split}" after)
  string(LENGTH "${line}" length)
  math(EXPR count "(${before} - ${after}) / (${length} - 1)")
  set(${result} ${count} PARENT_SCOPE)
endfunction()

function(expect_in_order text)
  set(rest "${text}")
  foreach(line ${ARGN})
    string(FIND "${rest}" "${line}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the level objects' run did not print \"${line}\" where expected:\n${text}")
    endif()
    string(LENGTH "${line}" length)
    math(EXPR after "${found} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endforeach()
endfunction()

# The platform takes the hero at once. The block lands on the plate after about 0.8 s of game
# time (the gameplay presenter starts the room in its first update, after that frame's physics
# step): the plate sinks and raises "plateA", the gate announces "ALL", once each; the markers
# follow 2 s later and then one per second (each wait ends in the first frame its thirtieths reach
# it).
run_room(events 200)
foreach(line "Platform carries Tobbin" "} Sinking plate and firing event id plateA if it is not null or empty."
             " All on! Announcing ALL")
  count_lines("${run_output}" "${line}" count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the level objects' run printed \"${line}\" ${count} times:\n${run_output}")
  endif()
endforeach()
string(FIND "${run_output}" "marker at" first_marker)
string(FIND "${run_output}" " All on! Announcing ALL" gate_at)
if(first_marker LESS gate_at)
  message(FATAL_ERROR "a marker came before the gate opened:\n${run_output}")
endif()
expect_in_order("${run_output}" "Platform carries Tobbin" "} Sinking plate and firing event id plateA"
                "0.7999992 All on! Announcing ALL" "marker at")
# The markers 2, 3 and 4 s of game time after the gate, each within the frame its wait ends in
# (times in tenths: the gate's truncated, the markers' rounded to one decimal).
string(REGEX MATCH "([0-9]+)\\.([0-9])[0-9]* All on! Announcing ALL" gate_line "${run_output}")
math(EXPR gate_tenths "${CMAKE_MATCH_1} * 10 + ${CMAKE_MATCH_2}")
string(REGEX MATCHALL "marker at [0-9]+\\.[0-9]" markers "${run_output}")
set(after 20)
foreach(index RANGE 2)
  list(GET markers ${index} marker)
  string(REGEX REPLACE "marker at ([0-9]+)\\.([0-9])" "\\1\\2" marker_tenths "${marker}")
  math(EXPR late "${marker_tenths} - ${gate_tenths} - ${after}")
  if(late LESS -1 OR late GREATER 2)
    message(FATAL_ERROR "\"${marker}\" is not ${after} tenths after the gate:\n${run_output}")
  endif()
  math(EXPR after "${after} + 10")
endforeach()

# Frame 75 (2.5 s) at 320 x 180, about 20 pixels a unit from (160, 90): the platform rests at the
# far end of its trip, so the hero's red form (0.8 x 1 up from his feet at y -1) stands at x 4;
# where he started, the room's background.
run_room(room 75 --size 320x180 --screenshot ${OUTPUT}/room.png)
foreach(expected "241 100 255 0 0 255" "160 100 26 77 51 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${OUTPUT}/room.png
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the level objects' run's screenshot: ${difference}")
  endif()
endforeach()
