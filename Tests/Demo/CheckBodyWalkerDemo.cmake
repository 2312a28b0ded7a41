# The game bundle started in its gameplay scene on the test level "Crate" (the preferences of a fresh
# folder name the scene and the level). For twenty frames of an eighth of a second a 1 x 2 kinematic
# box, moved by its skinned box controller at (4, -5) every fixed step, walks along the ground (top
# at y 0) into a wall (face at x 4.5): it stops a skin short of it, standing a skin above the ground,
# and logs "Crate blocked at (3.999, 1.001)" on the first step that leaves it where it was; the
# wall's log prints the first "HandleHit" the box sent it. Each line comes once.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<clock.json> -DOUTPUT=<folder>
#         -P CheckBodyWalkerDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(data ${OUTPUT}/data)
file(REMOVE_RECURSE ${data})
file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"Crate\"}\n")
set(ENV{XDG_DATA_HOME} ${data})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 20 --frame-time 0.125 --input ${FEED}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the gameplay run did not run (status ${status}):\n${output}")
endif()

foreach(line "Crate blocked at (3.999, 1.001)" "Wall HandleHit from Crate")
  string(FIND "${output}" "${line}" first)
  string(FIND "${output}" "${line}" last REVERSE)
  if(first EQUAL -1)
    message(FATAL_ERROR "the gameplay run did not print \"${line}\":\n${output}")
  endif()
  if(NOT first EQUAL last)
    message(FATAL_ERROR "the gameplay run printed \"${line}\" more than once:\n${output}")
  endif()
endforeach()
