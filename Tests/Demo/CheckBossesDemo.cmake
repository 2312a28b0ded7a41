# The game bundle started in its gameplay scene at the test level "TestBosses" (fresh preferences
# name the scene and the level): a floor with its top at y -4, the cave boss's arena (the boss at
# (-4, 2) between corners at x -5 and 5, y 3 and -2.5; a stalactite placed through the pool at
# (2, 4.5)) and the lava boss's arena (the boss at (6, -3.5); meteors and a push block between x -3
# and 3 from y 4). The cave boss sets the darkness to 0.6, hangs its colliders on its bones, moves
# to a drawn corner, fires its fan, counts the attack and drops the stalactites; the lava boss, at
# full health, starts its meteor shower and drops a push block. Each machine logs its states.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckBossesDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(data ${OUTPUT}/data)
file(REMOVE_RECURSE ${data})
file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"TestBosses\"}\n")
set(ENV{XDG_DATA_HOME} ${data})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 150 --frame-time 0.0333333 --size 320x180
                        --screenshot ${OUTPUT}/frame150.png
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the bosses run did not run (status ${status}):\n${output}")
endif()

# Each machine's states, once each and in this order.
foreach(machine "CaveBoss:init phase reposition corner fan count stalactites idle" "LavaBoss:phase meteors block idle")
  string(REPLACE ":" ";" parts "${machine}")
  list(GET parts 0 name)
  list(GET parts 1 states)
  string(REGEX MATCHALL "${name}: [a-z]+" seen "${output}")
  string(REPLACE "${name}: " "" seen "${seen}")
  string(REPLACE " " ";" expected "${states}")
  if(NOT "${seen}" STREQUAL "${expected}")
    message(FATAL_ERROR "${name}'s states were \"${seen}\", not \"${expected}\":\n${output}")
  endif()
endforeach()
foreach(unwanted "Can't find " "The script is expecting darkness in the room!")
  string(FIND "${output}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the bosses run logged \"${unwanted}\":\n${output}")
  endif()
endforeach()

# 18 pixels a unit from the centre (160, 90), under the darkness at 0.6: the lava boss's orange
# (240, 112, 16) and the room's background (38, 25, 51), each at 40%.
foreach(expected "268 153 96 45 6 255" "15 90 15 10 20 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${OUTPUT}/frame150.png
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the bosses run's screenshot ${OUTPUT}/frame150.png: ${difference}")
  endif()
endforeach()
