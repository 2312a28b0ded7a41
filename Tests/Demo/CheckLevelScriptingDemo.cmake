# The game bundle started in its gameplay scene with slot 0 copied from the scripted slot file
# ("Forest 1-1", 995 coins, 54 villagers found in other levels' records). The hero walks from R1
# into R2 (x 40 on): the level's "Villager" machine, waiting for Meadow/S1/R2, plays its two lines
# ("Welcome!", "Take these.", said by a controller's A each), gives five coins (995 -> 1000: the
# achievement service reports its 1000-coin mark), keeps "metVillager" for good, saves the slot
# and runs the achievement testers (54 of 108 villagers: half, not all), and is done. The villager
# who speaks stands in R2 (3.5 in from its left edge, on the path): at frame 290 his purple shirt and
# his face stand at (79, 207) and (79, 195) of the 640 x 360 screenshot, where the camera holds R2's
# left limit (x 55.5, size about 9); nothing else is made after the gift.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<villager.json> -DSLOT=<scripted.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckLevelScriptingDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})
set(data ${OUTPUT}/data)
file(REMOVE_RECURSE ${data})
file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\"}\n")
configure_file(${SLOT} ${data}/brambleton/Documents/save0.txt COPYONLY)
set(ENV{XDG_DATA_HOME} ${data})
set(slot_path ${data}/brambleton/Documents/save0.txt)
set(screenshot ${OUTPUT}/villager.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 290 --frame-time 0.0333333
                        --input ${FEED} --size 640x360 --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
file(WRITE ${OUTPUT}/villager.txt "${output}")
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the villager run did not run (status ${status}):\n${output}")
endif()

# The machine's steps and what each one sets off, in this order.
string(REPLACE "." "\\." slot_pattern "${slot_path}")
expect_in_order("the villager run" "${output}" "Villager: WaitForMeadowR2" "Room: Meadow/S1/R2" "Villager: Greet"
  "Villager: Gift" "SpeckAchievementService:: OnCurrencyChange; achievmentID: corvanegames\\.speck\\.coins_1000"
  "Coin 995 -> 1000" "Villager: Remember" "Villager: Save" "[0-9][0-9.e+-]* Saving to ${slot_pattern}"
  "[0-9]+ CGameCenterRequirements was notified about some achievement status ACH_HALFVILLAGERS_SAVED"
  "sending percentComplete: 100" "Villager: Done")
expect_absent("the villager run" "${output}" "ACH_ALLVILLAGERS_SAVED" "Villager: Ghost")

file(READ ${slot_path} saved)
foreach(part "\"coin\":1000" "\"keyActionSavedKeys\":[\"metVillager\"]")
  string(FIND "${saved}" "${part}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the saved slot does not hold ${part}:\n${saved}")
  endif()
endforeach()

expect_pixels("the villager run" ${IMAGE_COMPARE} ${screenshot} "79 207 120 80 200 255" "79 195 240 200 150 255")
