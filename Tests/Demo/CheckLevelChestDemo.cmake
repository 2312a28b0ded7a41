# The game bundle started in its gameplay scene (fresh preferences name it) with slot 0 copied from
# the forest's slot file (current level "Forest 1-1"). The gameplay presenter places the hero at
# the level's start (4.5, 1.5) and loads the level's own scene "Forest1_1": zone Meadow, room R1
# 40 x 18 at (0, 0), the chest placed at (6, 1), whose reach holds the hero. Action at frame 60
# opens it: the meadow's table "SmallMeadowChestLoot" sprays twelve pixels in coins of 1, 5 and 10,
# and once they have landed the hero walks left, right across the spray and back. The pixels he
# picks up add up one coin at a time to all twelve. The throws are random, but a run driven
# by a feed at a fixed frame step seeds the generator with a fixed value: the run goes twice and
# both give the same log (but for the lines of measured milliseconds) and the same pixels. At
# frame 480 the camera stands at R1's left limit (x 15.414, size 8.95 at 640 x 360): the open
# chest's yellow at (130, 331).
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<chest.json> -DSLOT=<forest.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckLevelChestDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})
set(data ${OUTPUT}/data)
set(ENV{XDG_DATA_HOME} ${data})
foreach(run first second)
  # Each run from the same fresh preferences and slot.
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\"}\n")
  configure_file(${SLOT} ${data}/brambleton/Documents/save0.txt COPYONLY)
  run_headless("the chest run" ${OUTPUT}/chest-${run}.txt ${OUTPUT}/chest-${run}.png --frames 480 --input ${FEED}
               --size 640x360)
  string(REGEX REPLACE "[^\n]*[0-9] ms[^\n]*\n" "" ${run}_log "${run_output}")
endforeach()
expect_same_runs("two runs of the same feed" "${first_log}" "${second_log}" ${OUTPUT}/chest-first
                 ${OUTPUT}/chest-second)
set(output "${run_output}")
set(screenshot ${OUTPUT}/chest-second.png)

# The start, the room and the chest, in this order.
set(rest "${output}")
foreach(line "GameplayScenePresenter is in normal mode. Going to load scene Forest1_1" "Room: Meadow/S1/R1"
             "Chest: Chest(6.0, 1.0)")
  string(FIND "${rest}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the chest run did not print \"${line}\" where expected:\n${output}")
  endif()
  string(LENGTH "${line}" length)
  math(EXPR after "${found} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()

# After the chest: each pixel picked up adds one coin's value to the count it left.
string(REGEX MATCHALL "Coin [0-9]+ -> [0-9]+" coins "${rest}")
set(total 0)
foreach(coin ${coins})
  string(REGEX REPLACE "Coin ([0-9]+) -> ([0-9]+)" "\\1;\\2" counts "${coin}")
  list(GET counts 0 old)
  list(GET counts 1 new)
  math(EXPR added "${new} - ${old}")
  if(NOT old EQUAL total OR NOT (added EQUAL 1 OR added EQUAL 5 OR added EQUAL 10))
    message(FATAL_ERROR "\"${coin}\" does not add a coin of 1, 5 or 10 to ${total}:\n${output}")
  endif()
  set(total ${new})
endforeach()
if(NOT total EQUAL 12)
  message(FATAL_ERROR "the hero picked up ${total} pixels, not the chest's twelve:\n${output}")
endif()

execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel 130 211 255 230 0 255 ${screenshot}
  RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
if(NOT compare_status EQUAL 0)
  message(FATAL_ERROR "the open chest is not at (130, 211): ${difference}")
endif()
