# The game bundle started in its gameplay scene at the test level "TestLevelObjects" (fresh
# preferences name the scene and the level): a 16 x 9 view around the origin from the room's own
# camera (orthographic size 4.45, clear (0.1, 0.3, 0.2)), the hero with his red form alone (feet at
# y -1; bound by HeroLog, whose level-up requests keep showing that one form), a gate placed for the
# on id "plateA" and the off id "plateA0" announcing "ALL", and a
# spawner placed with delay 2 and interval 1, switched on by "ALL", whose marker prefab logs
# "marker at <game time>" as each copy wakes. The feed presses P at frame 15, which announces
# "plateA" (the plate's id) in the room.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DIMAGE_COMPARE=<image_compare>
#         -DFEED=<level-objects.json> -DOUTPUT=<folder> -P CheckLevelObjectsDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})

function(run_room name frames)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json
       "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"TestLevelObjects\"}\n")
  set(ENV{XDG_DATA_HOME} ${data})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --frames ${frames} --frame-time 0.0333333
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

# The gate opens once at the announcement (frame 15, 0.5 s of game time); the markers follow 2 s
# later and then one per second (each wait ends in the first frame its thirtieths reach it).
run_room(events 200)
count_lines("${run_output}" " All on! Announcing ALL" gate_count)
if(NOT gate_count EQUAL 1)
  message(FATAL_ERROR "the gate announced \"ALL\" ${gate_count} times:\n${run_output}")
endif()
string(FIND "${run_output}" "marker at" first_marker)
string(FIND "${run_output}" " All on! Announcing ALL" gate_at)
if(first_marker LESS gate_at)
  message(FATAL_ERROR "a marker came before the gate opened:\n${run_output}")
endif()
expect_in_order("${run_output}" " All on! Announcing ALL" "marker at 2.5" "marker at 3.6" "marker at 4.6")

# Frame 75 at 320 x 180: the room's camera centres the room at about 20 pixels a unit, the hero's
# red form (0.8 x 1 up from his feet at y -1) below the middle, the room's background beside it.
run_room(room 75 --size 320x180 --screenshot ${OUTPUT}/room.png)
foreach(expected "160 100 255 0 0 255" "200 100 26 77 51 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${OUTPUT}/room.png
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the level objects' run's screenshot: ${difference}")
  endif()
endforeach()
