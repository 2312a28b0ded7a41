# The game bundle driven by a controller, by the mouse on the on-screen gamepad and in the pause menu,
# and by the keyboard's Return in a dialogue, each run in a fresh data folder.
# (a) From the start-up scene into the title at 320x240 with save slot 1 in use (as the front end's
#     own check): a controller attached at frame 5, its A at 15 (the game's Ok) opens the file menu
#     and its pad's right at 20 moves to slot 1; after forty frames the scrim halves the background,
#     slot 1 shows its used plate (green) with four full hearts and the empty slots their grey plates.
# (b) The gameplay scene at the test level "TestHeroActions" at 400x300: the mouse's left button held
#     on the on-screen gamepad's jump button (in the bottom-right corner) from frame 30 to 60 holds the
#     touch source's Jump beside its Run (10, the button log's line), the hero's machine enters its jump
#     and the hero rises his standing jump; the last frame shows the gamepad (the jump button's green
#     and its white arrow, the attack and devolve buttons in its row, the view above them bare) at
#     the panel's default opacity.
# (c) The same level with the pad layout chosen in the preferences: the mouse held on the pad's
#     right button from frame 30 to 50 holds Right (with Run, 136) and the hero walks, then stops.
# (d) The gameplay scene from the scripted slot (the forest's first level): the hero walks into R2 and
#     the keyboard's Return says each of the villager's two lines; Return is only Ok in gameplay, so
#     the pause menu never opens and the villager's machine runs to its end.
# (e) The gameplay scene at the test level "PauseMenu" at 320x240: Escape opens the pause menu at
#     frame 30 and the mouse clicks its Resume button at 55 (the scene's interface camera is an event
#     camera for the mouse and touches): at frame 90 the amber backdrop shows whole again.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DINPUT=<Assets/Demos/Game/Input>
#         -DSLOT=<Saves/frontend.json> -DSCRIPTED_SLOT=<Saves/scripted.json> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckPersonPlayDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})

# One run of `frames` frames on a feed at `size`, its preferences and a save slot (`slot` copied as
# `slot_file` under Documents) written first; sets `run_output` and `run_shot`.
function(run_play name feed size frames preferences slot slot_file)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  if(NOT preferences STREQUAL "")
    file(WRITE ${data}/brambleton/PlayerPrefs.json "${preferences}\n")
  endif()
  if(NOT slot STREQUAL "")
    configure_file(${slot} ${data}/brambleton/Documents/${slot_file} COPYONLY)
  endif()
  set(ENV{XDG_DATA_HOME} ${data})
  set(screenshot ${OUTPUT}/${name}.png)
  run_headless("the run ${name}" ${OUTPUT}/${name}.txt ${screenshot} --size ${size} --frames ${frames}
               --input ${INPUT}/${feed})
  set(run_output "${run_output}" PARENT_SCOPE)
  set(run_shot ${screenshot} PARENT_SCOPE)
endfunction()

run_play(controllerFiles controllerFiles.json 320x240 40 "" ${SLOT} save1.txt)
expect_pixels("the controller run" ${IMAGE_COMPARE} ${run_shot} "5 5 13 10 27 255" "160 130 25 114 38 255"
              "60 130 102 102 102 255" "260 130 102 102 102 255" "130 160 255 0 0 255" "190 160 255 0 0 255")

set(hero_level "\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"TestHeroActions\", \"DevButtonLog\": 1")
run_play(gamepadJump gamepadJump.json 400x300 90 "{${hero_level}}" "" "")
expect_in_order("the gamepad's jump run" "${run_output}" "Tobbin state Idle" "Buttons 10 down 2 source 4"
                "Tobbin state JumpUp" "Tobbin rose 3\\.0" "Tobbin state Fall" "Tobbin state Idle")
expect_pixels("the gamepad's jump run" ${IMAGE_COMPARE} ${run_shot} "370 273 59 115 63 255" "378 267 169 157 153 255"
              "336 273 169 157 153 255" "294 273 66 76 136 255" "370 200 76 51 51 255" "200 150 76 51 51 255")

run_play(gamepadPad gamepadPad.json 400x300 90
         "{${hero_level}, \"VirtualGamepadControls-JoystickEnabled\": 0}" "" "")
expect_in_order("the gamepad's pad run" "${run_output}" "Tobbin state Idle" "Buttons 136 down 128 source 4"
                "Tobbin state Walk" "Buttons 8 down 0" "Tobbin state Idle")
expect_pixels("the gamepad's pad run" ${IMAGE_COMPARE} ${run_shot} "99 237 169 157 153 255")

run_play(dialogueReturn dialogueReturn.json 640x360 260 "{\"DevStartScene\": \"gameplay\"}" ${SCRIPTED_SLOT}
         save0.txt)
expect_in_order("the dialogue run" "${run_output}" "Room: Meadow/S1/R2" "Villager: Greet" "Villager: Gift"
                "Villager: Remember" "Villager: Save" "Villager: Done")
expect_absent("the dialogue run" "${run_output}" "GuiPresenter is opening PauseMenu")

run_play(pauseClick pauseClick.json 320x240 90 "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"PauseMenu\"}"
         "" "")
string(REGEX MATCHALL "GuiPresenter is opening PauseMenu" opened "${run_output}")
list(LENGTH opened count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the pause click run opened the menu ${count} times:\n${run_output}")
endif()
expect_pixels("the pause click run" ${IMAGE_COMPARE} ${run_shot} "160 120 204 153 51 255" "5 235 204 153 51 255")
