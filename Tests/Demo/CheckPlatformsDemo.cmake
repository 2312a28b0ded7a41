# The game bundle started in its gameplay scene on the test level "Platforms" (the preferences of a
# fresh folder name the scene and the level). For 150 frames of a thirtieth of a second: a lift
# (its machine: speed 2, pause 1, a trip of (3.8, 0)) carries the hero's box from x -6 to -2.2, the
# hero walks off it onto a ledge and pushes a block onto a pressure plate, which sinks and raises
# its id. The run's log prints, in this order and each once: the lift taking the hero, his ride's
# end, the lift letting him go, the plate's sinking line and the plate pressed by the block.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<clock.json> -DOUTPUT=<folder>
#         -P CheckPlatformsDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(data ${OUTPUT}/data)
file(REMOVE_RECURSE ${data})
file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"Platforms\"}\n")
set(ENV{XDG_DATA_HOME} ${data})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 150 --frame-time 0.0333333 --input ${FEED}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the gameplay run did not run (status ${status}):\n${output}")
endif()

set(previous -1)
foreach(line "Lift carries Tobbin" "Tobbin rode the lift to (-2.20, 2.50)" "Lift lets Tobbin go"
             "} Sinking plate and firing event id PlatformsPlate if it is not null or empty."
             "Plate pressed by the block")
  string(FIND "${output}" "${line}" first)
  string(FIND "${output}" "${line}" last REVERSE)
  if(first EQUAL -1)
    message(FATAL_ERROR "the gameplay run did not print \"${line}\":\n${output}")
  endif()
  if(NOT first EQUAL last)
    message(FATAL_ERROR "the gameplay run printed \"${line}\" more than once:\n${output}")
  endif()
  if(NOT first GREATER previous)
    message(FATAL_ERROR "the gameplay run printed \"${line}\" out of order:\n${output}")
  endif()
  set(previous ${first})
endforeach()
