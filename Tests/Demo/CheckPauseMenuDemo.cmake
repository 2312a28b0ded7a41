# The game bundle started in its gameplay scene with the test level "PauseMenu" (fresh preferences
# name the scene and the level): an amber backdrop (204, 153, 51), the level's manager and its
# machine "PauseKey", whose level-script `GuiAction` asks for "PauseMenu" (with the fade) once when
# Escape goes down at frame 30, as the gameplay scene asks on Escape. The GUI presenter on the scene's interface camera opens the pause menu over its half-dark fade;
# at frame 50 the menu's plate (40, 120, 200) fills the middle beside its buttons, inside its
# sliced frame (the dark line at (80, 120)), and the backdrop shows halved around it. The feed's second Escape at frame 50,
# the keyboard's Cancel, closes the menu: the pause lifts at once, the panel goes a quarter second later and the fade clears, so at frame 70
# the backdrop shows whole again, and the menu was opened once.
# The same in the forest's first level (slot 0 copied from the forest's slot file, no test level):
# the gameplay presenter plays "Forest 1-1", asks for the menu on Escape at frame 60 and the menu
# closes on the second Escape at frame 80; the level's event log sees the GUI presenter's pause, the
# menu's, the menu's resume and the GUI presenter's, in that order. The town's backdrop shows halved
# at frame 80 and whole at frame 100: its pale sky by the horizon at (5, 60), its high sky at
# (300, 40) and, once closed, a far hill at (160, 55).
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DIMAGE_COMPARE=<image_compare>
#         -DFEED=<pause.json> -DFOREST_FEED=<pauseForest.json> -DSLOT=<forest.json> -DOUTPUT=<folder>
#         -P CheckPauseMenuDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})

# run_pause(name frames level feed pixels...): level "" starts the slot's own level.
function(run_pause name frames level feed)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  if(level STREQUAL "")
    file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\"}\n")
    configure_file(${SLOT} ${data}/brambleton/Documents/save0.txt COPYONLY)
  else()
    file(WRITE ${data}/brambleton/PlayerPrefs.json
         "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"${level}\"}\n")
  endif()
  set(ENV{XDG_DATA_HOME} ${data})
  set(screenshot ${OUTPUT}/${name}.png)
  file(REMOVE ${screenshot})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames ${frames} --frame-time 0.0333333
                          --input ${feed} --size 320x240 --screenshot ${screenshot}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
  file(WRITE ${OUTPUT}/${name}.txt "${output}")
  if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
    message(FATAL_ERROR "the pause run ${name} did not run (status ${status}):\n${output}")
  endif()
  # Opened exactly once, and nothing went wrong on the way.
  string(REGEX MATCHALL "GuiPresenter is opening PauseMenu" opened "${output}")
  list(LENGTH opened count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the pause run ${name} opened the menu ${count} times:\n${output}")
  endif()
  foreach(absent "Exception" "Cannot find GuiPresenter" "ERROR" "script on this Behaviour is missing")
    string(FIND "${output}" "${absent}" found)
    if(NOT found EQUAL -1)
      message(FATAL_ERROR "the pause run ${name} printed \"${absent}\":\n${output}")
    endif()
  endforeach()
  set(run_output "${output}" PARENT_SCOPE)
  foreach(expected ${ARGN})
    separate_arguments(values UNIX_COMMAND "${expected}")
    execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
      RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
    if(NOT compare_status EQUAL 0)
      message(FATAL_ERROR "the pause run ${name}'s screenshot: ${difference}")
    endif()
  endforeach()
endfunction()

# Open: the plate in the middle, the backdrop halved by the fade.
run_pause(open 50 PauseMenu ${FEED} "95 120 39 120 199 255" "80 120 6 19 44 255" "5 235 102 77 26 255")
# Closed again: the backdrop whole at both places.
run_pause(closed 70 PauseMenu ${FEED} "160 120 204 153 51 255" "5 235 204 153 51 255")

# The forest's first level, through the gameplay presenter's Escape.
run_pause(forest-open 80 "" ${FOREST_FEED} "95 120 39 120 199 255" "80 120 6 19 44 255" "5 60 97 111 117 255" "300 40 88 105 115 255")
run_pause(forest-closed 100 "" ${FOREST_FEED} "160 55 156 186 150 255" "5 60 194 222 234 255" "300 40 176 210 230 255")
set(rest "${run_output}")
foreach(line "GameplayScenePresenter is in normal mode. Going to load scene Forest1_1" "GuiPresenter is opening PauseMenu"
             "Pause: True False" "Pause: True True" "Pause: False True" "Pause: False False")
  string(FIND "${rest}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the forest's pause run did not print \"${line}\" where expected:\n${run_output}")
  endif()
  string(LENGTH "${line}" length)
  math(EXPR after "${found} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()
