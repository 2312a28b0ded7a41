# The game bundle from its start-up scene at 320x240 in a fresh data folder holding save slot 1:
# the front end's new game (the file menu, the empty slot 0, Yes, the intro cinema skipped at frame
# 130) goes on into the gameplay scene. The HUD under the service locator's object (its interface
# root 240 units high, so one unit a pixel) comes up once the hero is there: the new hero's three
# of three hearts at root (-140 + 20i, 100), the coin count beside them and the pause button at
# (140, 100). At frame 300 the screenshot shows the full hearts' red at (20, 20), (40, 20) and
# (60, 20), the first heart's notch between its lobes at (20, 13) clear, no fourth heart at (80, 20)
# (the black above the level's 16:9 picture), the town's sky at (80, 45) and the pause button's
# amber at (300, 20) between its pale bars (297, 20). The town holds no villagers to rescue, so no
# villager row stands below the hearts: the sky at (20, 40), (44, 40) and (56, 40).
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<frontEndNewGame.json>
#         -DSLOT=<Saves/frontend.json> -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder>
#         -P CheckGameplayHudDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})
set(data ${OUTPUT}/data)
file(REMOVE_RECURSE ${data})
configure_file(${SLOT} ${data}/brambleton/Documents/save1.txt COPYONLY)
set(ENV{XDG_DATA_HOME} ${data})
set(screenshot ${OUTPUT}/hud.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --size 320x240 --frames 300 --frame-time 0.0333333
                        --input ${FEED} --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
file(WRITE ${OUTPUT}/hud.txt "${output}")
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the HUD run did not run (status ${status}):\n${output}")
endif()
string(FIND "${output}" "GameplayScenePresenter is in normal mode. Going to load scene " found)
if(found EQUAL -1)
  message(FATAL_ERROR "the new game did not reach the gameplay scene:\n${output}")
endif()
expect_absent("the HUD run" "${output}" "Exception" "Error calling" "Could not find method"
              "GameplayHUDPresenter is trying")

expect_pixels("the HUD run" ${IMAGE_COMPARE} ${screenshot} "20 20 255 0 0 255" "40 20 255 0 0 255"
              "60 20 255 0 0 255" "20 13 0 0 0 255" "80 20 0 0 0 255" "80 45 176 210 230 255"
              "300 20 255 170 0 255" "297 20 255 240 214 255" "20 40 176 210 230 255" "44 40 176 210 230 255"
              "56 40 176 210 230 255")
