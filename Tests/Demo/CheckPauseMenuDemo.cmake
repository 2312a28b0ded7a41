# The game bundle started in its gameplay scene with the test level "PauseMenu" (fresh preferences
# name the scene and the level): an amber backdrop (204, 153, 51), the level's manager and the
# on-screen pause button, which the level's machine presses when Escape goes down at frame 30.
# The GUI presenter on the scene's interface camera opens the pause menu over its half-dark fade;
# at frame 50 the menu's plate (40, 120, 200) fills the middle and the backdrop shows halved
# around it. The feed's second Escape at frame 50, the keyboard's Cancel, closes the menu: the
# pause lifts at once, the panel goes a quarter second later and the fade clears, so at frame 70
# the backdrop shows whole again, and the menu was opened once.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DIMAGE_COMPARE=<image_compare>
#         -DFEED=<pause.json> -DOUTPUT=<folder> -P CheckPauseMenuDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})

function(run_pause name frames)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"PauseMenu\"}\n")
  set(ENV{XDG_DATA_HOME} ${data})
  set(screenshot ${OUTPUT}/${name}.png)
  file(REMOVE ${screenshot})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --frames ${frames} --frame-time 0.0333333
                          --input ${FEED} --size 320x240 --screenshot ${screenshot}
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
  foreach(expected ${ARGN})
    separate_arguments(values UNIX_COMMAND "${expected}")
    execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
      RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
    if(NOT compare_status EQUAL 0)
      message(FATAL_ERROR "the pause run ${name}'s screenshot: ${difference}")
    endif()
  endforeach()
endfunction()

# Open: the plate in the middle, the backdrop halved by the fade (its alpha blended in as well).
run_pause(open 50 "160 120 39 120 199 255" "5 235 102 77 26 191")
# Closed again: the backdrop whole at both places.
run_pause(closed 70 "160 120 204 153 51 255" "5 235 204 153 51 255")
