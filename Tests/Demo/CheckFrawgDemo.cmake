# The game bundle started in its gameplay scene at the test level "TestFrawg" (fresh preferences
# name the scene and the level): a universe with one room of 28 x 12 around the origin, its floor's
# top at y -5, whose camera rig holds the room's camera at the centre with orthographic size 5.93
# (about 15.2 pixels a unit at 320 x 180); the Frawg (a 2 x 2 bone character drawn green, clips of 0.3 s,
# three hops a crossing at speed 6 in its first phase) placed at x -10 and the hero at x 12. The
# Frawg hops across the 20-wide jump area to its far edge (x 10), waits 3 s and goes to the ending
# cinema; `PlaceLog` logs the place asked for and the ending scene logs that it is shown.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckFrawgDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})

function(run_frawg name frames)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"TestFrawg\"}\n")
  set(ENV{XDG_DATA_HOME} ${data})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames ${frames} --frame-time 0.0333333
                          --size 320x180 ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output
                          TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the Frawg run ${name} did not run (status ${status}):\n${output}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
endfunction()

function(expect_between what value low high)
  if(value LESS low OR value GREATER high)
    message(FATAL_ERROR "the Frawg run's ${what} ${value} is not between ${low} and ${high}:\n${run_output}")
  endif()
endfunction()

# Three take-offs, each about a third of the area (6.67 at speed 6, so a rise of 5.45 at the start),
# then the ending cinema asked for and shown, in that order.
run_frawg(whole 300)
set(hop "\\[[0-9.]+\\] jumpdistance: ([0-9.]+) speed is 6 y velocity: ([0-9.]+)")
string(REGEX MATCHALL "${hop}" hops "${run_output}")
list(LENGTH hops count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "the Frawg took off ${count} times, not 3:\n${run_output}")
endif()
list(GET hops 0 first)
string(REGEX MATCH "${hop}" first "${first}")
expect_between("first hop" ${CMAKE_MATCH_1} 6.66 6.67)
expect_between("first rise" ${CMAKE_MATCH_2} 5.44 5.46)
foreach(each ${hops})
  string(REGEX MATCH "${hop}" each "${each}")
  expect_between("hop" ${CMAKE_MATCH_1} 6.6 6.9)
endforeach()
list(GET hops 2 last)
string(FIND "${run_output}" "${last}" at_last)
string(FIND "${run_output}" "Place: Place(cinema_end, 6)" at_place)
string(FIND "${run_output}" "The ending cinema is shown." at_shown)
if(at_place LESS at_last OR at_shown LESS at_place)
  message(FATAL_ERROR "the Frawg run did not go to the ending cinema after its last hop:\n${run_output}")
endif()

# About 15.2 pixels a unit from the centre (160, 90): the Frawg's body green at the jump area's far
# edge (9.5, -4), crouched from its last landing, the room's background at its start (-9.5, -4).
run_frawg(waiting 200 --screenshot ${OUTPUT}/frame200.png)
foreach(expected "305 151 60 150 70 255" "15 151 89 38 76 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${OUTPUT}/frame200.png
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the Frawg run's screenshot ${OUTPUT}/frame200.png: ${difference}")
  endif()
endforeach()
