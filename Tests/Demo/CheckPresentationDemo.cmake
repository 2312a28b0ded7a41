# The game bundle started in its gameplay scene with the test level "Imp" (the start-up scene reads
# "DevStartScene" and the level switch "DevStartLevel" from a fresh preferences folder), stepped by
# the clock feed's eighth of a second. At Start the level's AnimLog plays the bone character's
# 1 s clip "run" through its CvSMAnim, plays the resource "Audio/Jump" twice through the game's
# audio manager (the second inside the replay guard) and fades the black scrim from alpha 1 at 2
# a second. The completion comes once, on the ninth frame (1.125 s > 1 s); by frame 20 the scrim
# is gone and the centre shows the gameplay camera's blue, while at frame 2 it still darkens it.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<clock.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckPresentationDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})

function(run_imp name frames)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"Imp\"}\n")
  set(ENV{XDG_DATA_HOME} ${data})
  set(screenshot ${OUTPUT}/${name}.png)
  file(REMOVE ${screenshot})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames ${frames} --frame-time 0.125
                          --input ${FEED} --size 400x300 --screenshot ${screenshot}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
  if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
    message(FATAL_ERROR "the presentation run ${name} did not run (status ${status}):\n${output}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
endfunction()

function(count_lines output line expected)
  string(REGEX MATCHALL "${line}" found "${output}")
  list(LENGTH found count)
  if(NOT count EQUAL ${expected})
    message(FATAL_ERROR "the presentation run printed \"${line}\" ${count} times, not ${expected}:\n${output}")
  endif()
endfunction()

run_imp(done 20)
count_lines("${run_output}" "ClipCompleted run after 1\\.125" 1)
count_lines("${run_output}" "ClipCompleted" 1)
count_lines("${run_output}" "Jump played True" 1)
count_lines("${run_output}" "Jump replay False" 1)
execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel 200 150 0 0 255 255 ${OUTPUT}/done.png
  RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
if(NOT compare_status EQUAL 0)
  message(FATAL_ERROR "the faded-out scrim still shows at the centre: ${difference}")
endif()

# Two frames in, the scrim still covers the blue: the centre's blue is below 255.
run_imp(fading 2)
execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel 200 150 0 0 255 255 ${OUTPUT}/fading.png
  RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
if(NOT difference MATCHES "is ([0-9]+) ([0-9]+) ([0-9]+) ")
  message(FATAL_ERROR "the fading scrim left the centre at full blue: ${difference}")
endif()
if(NOT CMAKE_MATCH_3 LESS 255 OR CMAKE_MATCH_1 GREATER 0 OR CMAKE_MATCH_2 GREATER 0)
  message(FATAL_ERROR "the centre two frames in is not a darkened blue: ${difference}")
endif()
