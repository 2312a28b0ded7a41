# The animator demo bundle: twenty frames at 160x120; the script, stepping the disabled Animator
# itself, sets "Go" on its fifth and logs the state it turns to exactly once; the box has moved
# from x -1.5 to 1.5, so it covers (110, 60) and has left (50, 60) to the background.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Animator> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckAnimatorDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/animator.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 20 --frame-time 0.0333333 --size 160x120
                        --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the animator demo did not run (status ${status}):\n${output}")
endif()
string(REGEX MATCHALL "Animator state Right" printed "${output}")
list(LENGTH printed count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the animator demo printed \"Animator state Right\" ${count} times, not once:\n${output}")
endif()
foreach(expected "110 60 255 0 0 255" "50 60 51 102 153 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the animator demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
