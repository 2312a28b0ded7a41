# The game bundle started in its gameplay scene at the test level "TestSwampSlimeQueen" (fresh
# preferences name the scene and the level): a 16 x 9 room with the swamp boss's first phase, the slime boss
# and the dark queen, brought to life at the room's start. Their machines log what they see: the
# swamp boss its eye at 3 and then its growth, the queen her first phase and no orbs, the slime
# boss its one release, whose three spores each log once (it keeps three at full health).
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DOUTPUT=<folder> -P CheckSwampSlimeQueenDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(data ${OUTPUT}/data)
file(REMOVE_RECURSE ${data})
file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"TestSwampSlimeQueen\"}\n")
set(ENV{XDG_DATA_HOME} ${data})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 90 --frame-time 0.0333333 --size 320x180
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the swamp, slime and queen run did not run (status ${status}):\n${output}")
endif()

foreach(line "swamp boss: eye 3" "swamp boss: grown" "dark queen: phase 1" "dark queen: no orbs"
             "slime boss: fire spores")
  string(FIND "${output}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the swamp, slime and queen run did not log \"${line}\":\n${output}")
  endif()
endforeach()

string(REGEX MATCHALL "slime boss: fire spores\n" releases "${output}")
string(REGEX MATCHALL "spore released\n" spores "${output}")
list(LENGTH releases releaseCount)
list(LENGTH spores sporeCount)
if(NOT releaseCount EQUAL 1 OR NOT sporeCount EQUAL 3)
  message(FATAL_ERROR "the slime boss released ${releaseCount} times and ${sporeCount} spores, not once and 3:\n${output}")
endif()
string(FIND "${output}" "could not be found" missing)
if(NOT missing EQUAL -1)
  message(FATAL_ERROR "the swamp, slime and queen run missed something:\n${output}")
endif()
