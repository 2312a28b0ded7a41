# The game bundle from its start-up scene into the title at 320x240, each run in a fresh data
# folder holding save slot 1 (1234 coins, zone 2 level 3, 3 villagers, 4 hearts) with slots 0
# and 2 empty; frames come at most 30 a second.
# (a) Return at frame 15 opens the file menu and Right at 20 moves to slot 1: after forty frames
#     the scrim halves the background, slot 1 shows its used plate (green) with four full hearts
#     and the empty slots their grey plates.
# (b) Return at 15, 25 and 35 opens the files, picks the empty slot 0 and answers Yes: the slot is
#     loaded, the menu fades to black and the intro cinema's first card (Brambleton by day: its sky,
#     a cottage's wall, the middle cottage's purple roof) fills the screen at frame 120; the preference sends the cinema on into the first level (0). Run on, its Cancel at
#     frame 130 skips the cinema into the gameplay scene, which loads the first level's scene.
# (c) No input: the start screen's five idle seconds leave for the attract cinema, which shows its
#     first card at frame 240; the preference sends the cinema back to the title (1).
# (d) Escape at frame 10 on the start screen quits: the program ends with status 0 long before its
#     200th frame, so it takes no screenshot.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DINPUT=<Assets/Demos/Game/Input>
#         -DSLOT=<Saves/frontend.json> -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder>
#         -P CheckFrontEndDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})
file(READ ${SLOT} slot_text)

# One run of `frames` frames on a feed; sets `run_output`, `run_preferences` and `run_slot`.
function(run_front_end name feed frames)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/Documents/save1.txt "${slot_text}")
  set(ENV{XDG_DATA_HOME} ${data})
  set(screenshot ${OUTPUT}/${name}.png)
  run_headless("the front end run ${name}" ${OUTPUT}/${name}.txt ${screenshot} --size 320x240 --frames ${frames}
               --input ${INPUT}/${feed})
  set(output "${run_output}")
  foreach(refused "Exception" "Error calling" "Could not find method" "missing titleMusic"
                  "Cannot find a FileSelectPresenter model" "File Confirm Cancel" "no AudioListener found")
    string(FIND "${output}" "${refused}" found)
    if(NOT found EQUAL -1)
      message(FATAL_ERROR "the front end run ${name} printed \"${refused}\":\n${output}")
    endif()
  endforeach()
  set(preferences "")
  if(EXISTS ${data}/brambleton/PlayerPrefs.json)
    file(READ ${data}/brambleton/PlayerPrefs.json preferences)
  endif()
  file(READ ${data}/brambleton/Documents/save1.txt slot)
  set(run_output "${output}" PARENT_SCOPE)
  set(run_preferences "${preferences}" PARENT_SCOPE)
  set(run_slot "${slot}" PARENT_SCOPE)
endfunction()

# Each "x y r g b a" of the run's screenshot.
function(expect_pixels name)
  foreach(expected ${ARGN})
    separate_arguments(values UNIX_COMMAND "${expected}")
    execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${OUTPUT}/${name}.png
      RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
    if(NOT compare_status EQUAL 0)
      message(FATAL_ERROR "the front end run ${name}'s screenshot ${OUTPUT}/${name}.png: ${difference}")
    endif()
  endforeach()
endfunction()

# The preference the cinema reads when it ends: `expected` is its value, or "" for none.
function(expect_cinema_preference name preferences expected)
  string(REGEX MATCH "\"_showCinematicDueToStartScreenIdle\": *([0-9-]+)" found "${preferences}")
  if(NOT "${CMAKE_MATCH_1}" STREQUAL "${expected}")
    message(FATAL_ERROR "the front end run ${name} left the cinema preference at \"${CMAKE_MATCH_1}\", "
                        "expected \"${expected}\":\n${preferences}")
  endif()
endfunction()

run_front_end(files frontEndFiles.json 40)
# The night sky (26, 20, 54) behind the title under the half scrim; the plates; the hearts 20 apart.
expect_pixels(files "5 5 13 10 27 255" "160 130 25 114 38 255" "60 130 102 102 102 255" "260 130 102 102 102 255"
              "130 160 255 0 0 255" "150 160 255 0 0 255" "170 160 255 0 0 255" "190 160 255 0 0 255")
expect_cinema_preference(files "${run_preferences}" "")

run_front_end(newGame frontEndNewGame.json 120)
set(first_card "5 5 139 199 239 255" "60 150 234 219 179 255" "160 120 129 60 139 255")
expect_pixels(newGame ${first_card})
expect_cinema_preference(newGame "${run_preferences}" "0")
if(NOT run_slot STREQUAL slot_text)
  message(FATAL_ERROR "the new game in slot 0 changed slot 1:\n${run_slot}")
endif()

run_front_end(newGameToLevel frontEndNewGame.json 250)
string(FIND "${run_output}" "GameplayScenePresenter is in normal mode. Going to load scene " found)
if(found EQUAL -1)
  message(FATAL_ERROR "the new game did not reach the gameplay scene:\n${run_output}")
endif()
expect_cinema_preference(newGameToLevel "${run_preferences}" "0")

run_front_end(idle title.json 240)
expect_pixels(idle ${first_card})
expect_cinema_preference(idle "${run_preferences}" "1")

set(data ${OUTPUT}/quit-data)
file(REMOVE_RECURSE ${data})
file(WRITE ${data}/brambleton/Documents/save1.txt "${slot_text}")
set(ENV{XDG_DATA_HOME} ${data})
file(REMOVE ${OUTPUT}/quit.png)
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --size 320x240 --frames 200 --frame-time 0.0333333
                        --input ${INPUT}/frontEndQuit.json --screenshot ${OUTPUT}/quit.png
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
file(WRITE ${OUTPUT}/quit.txt "${output}")
string(FIND "${output}" "-> applicationWillTerminate()" terminated)
if(NOT status EQUAL 0 OR NOT EXISTS ${OUTPUT}/quit.png OR terminated EQUAL -1)
  message(FATAL_ERROR "Escape on the start screen did not quit the way every end goes (status ${status}, "
                      "the screenshot and the lifecycle's last step):\n${output}")
endif()
