# The game bundle started in its gameplay scene (the start-up scene reads "DevStartScene" from a
# fresh preferences folder). At 400x300 for eighty frames the feed holds the left key (frames
# 10-20), drags a finger on the on-screen stick from (100, 240) to (20, 240) (frames 30-40),
# attaches "Xbox Pad" (50), presses its A (55-60) and moves its left stick to -0.21 (62) and to
# the dead zone's -0.2 (64); the button log (on by the preference "DevButtonLog") prints each change as "Buttons <held> down <went down>
# source <device kind>". The gameplay camera keeps 16:9 over a black camera: bars above and below
# at 400x300, at the sides at 600x200.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<buttons.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckGameButtonsDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})

# One run in a fresh preferences folder that starts the gameplay scene.
function(run_gameplay name size frames)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevButtonLog\": 1}\n")
  set(ENV{XDG_DATA_HOME} ${data})
  set(screenshot ${OUTPUT}/${name}.png)
  file(REMOVE ${screenshot})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames ${frames} --frame-time 0.0333333
                          --input ${FEED} --size ${size} --screenshot ${screenshot}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
  if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
    message(FATAL_ERROR "the gameplay run ${name} did not run (status ${status}):\n${output}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
endfunction()

function(expect_pixels name)
  foreach(expected ${ARGN})
    separate_arguments(values UNIX_COMMAND "${expected}")
    execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${OUTPUT}/${name}.png
      RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
    if(NOT compare_status EQUAL 0)
      message(FATAL_ERROR "the gameplay run ${name}'s screenshot: ${difference}")
    endif()
  endforeach()
endfunction()

run_gameplay(buttons 400x300 80)
# The lines in this order: the key, the finger, the controller's arrival, its A, its stick.
set(rest "${run_output}")
foreach(line "Buttons 72 down 64 source 4" "Buttons 8 down 0 source 4" "Buttons 72 down 64 source 4"
             "Buttons 8 down 0 source 4" "Buttons 8 down 0 source 0" "Buttons 1034 down 1026 source 0"
             "Buttons 8 down 0 source 0" "Buttons 72 down 64 source 0" "Buttons 8 down 0 source 0")
  string(FIND "${rest}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the gameplay run did not print \"${line}\" where expected:\n${run_output}")
  endif()
  string(LENGTH "${line}" length)
  math(EXPR after "${found} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()
expect_pixels(buttons "200 20 0 0 0 255" "200 150 0 0 255 255")

run_gameplay(wide 600x200 20)
expect_pixels(wide "50 100 0 0 0 255" "300 100 0 0 255 255")
