# The game bundle started in its gameplay scene with the test level "Tally" (the tally object with
# its machine "TallyFSM", disabled, and a developer's level end half a second in, beside the level
# statistics, no villager rescued). The level's end enables the machine and sends it "FINISHED":
# each state logs itself as it is entered; the GUI shut-off, the perfect check (0 of 3) and the
# loot reveal (nothing to reveal) finish at once, and the wait holds until the feed's return, the
# game's Ok (1024), at frame 40.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<tally.json> -DOUTPUT=<folder>
#         -P CheckTallyDemo.cmake
set(data ${OUTPUT}/data)
file(REMOVE_RECURSE ${data})
file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"Tally\", \"DevButtonLog\": 1}\n")
set(ENV{XDG_DATA_HOME} ${data})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 60 --frame-time 0.0333333 --input ${FEED}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
file(WRITE ${OUTPUT}/run.txt "${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the tally run did not run (status ${status}):\n${output}")
endif()

set(rest "${output}")
foreach(line "Level end reached\\." "TallyFSM: Idle" "TallyFSM: CloseGui" "TallyFSM: Perfect" "TallyFSM: Loot"
             "TallyFSM: WaitForOk" "Buttons [0-9]+ down 1024" "TallyFSM: Done")
  string(REGEX MATCH "${line}" found "${rest}")
  if(found STREQUAL "")
    message(FATAL_ERROR "the tally run did not print \"${line}\" where expected:\n${output}")
  endif()
  string(FIND "${rest}" "${found}" at)
  string(LENGTH "${found}" length)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()
foreach(absent "TallyFSM: Sanctuary" "Could Not Create Action" "script on this Behaviour is missing")
  string(FIND "${output}" "${absent}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the tally run printed \"${absent}\":\n${output}")
  endif()
endforeach()
