# The game bundle started in its gameplay scene at the test level "TestHeroActions" (fresh
# preferences name the scene and the level): the hero on a floor with its movement machine, its
# states logged by the room's HeroStateLog. The feed (1/60 s frames) holds Jump from frame 20 to 80,
# long enough for the whole standing jump of 3, and Right from 120 to 160.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<hero.json> -DOUTPUT=<folder>
#         -P CheckHeroActionsDemo.cmake
set(data ${OUTPUT}/data)
file(REMOVE_RECURSE ${data})
file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"TestHeroActions\"}\n")
set(ENV{XDG_DATA_HOME} ${data})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 240 --frame-time 0.0166667 --input ${FEED}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the hero-actions run did not run (status ${status}):\n${output}")
endif()

# The hero's lines, in order, and nothing else of them.
string(REGEX MATCHALL "Tobbin (state|rose) [^\n]*" lines "${output}")
set(expected "Tobbin state Idle" "Tobbin state JumpUp" "Tobbin rose" "Tobbin state Fall" "Tobbin state Idle"
             "Tobbin state Walk" "Tobbin state Idle")
list(LENGTH lines count)
list(LENGTH expected wanted)
if(NOT count EQUAL wanted)
  message(FATAL_ERROR "the hero-actions run printed ${count} hero lines, not ${wanted}:\n${output}")
endif()
foreach(index RANGE 0 6)
  list(GET lines ${index} line)
  list(GET expected ${index} prefix)
  string(FIND "${line}" "${prefix}" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "hero line ${index} is \"${line}\", not \"${prefix}...\":\n${output}")
  endif()
endforeach()

# The jump's top: 3 above its start, within 0.01.
list(GET lines 2 rose)
string(REGEX REPLACE "Tobbin rose " "" height "${rose}")
if(height LESS 2.99 OR height GREATER 3.01)
  message(FATAL_ERROR "the hero rose ${height}, not 3 within 0.01:\n${output}")
endif()
