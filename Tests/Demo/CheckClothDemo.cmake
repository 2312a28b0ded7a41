# The cloth demo bundle: at the first frame the cloth still lies flat at y 1 (the background
# below it); after 300 frames it hangs from the box holding its far row, red in front of the
# camera, with the background above it.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Cloth> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckClothDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
foreach(run "1|80 50 51 102 153 255" "300|80 50 255 0 0 255;80 30 51 102 153 255")
  string(REPLACE "|" ";" parts "${run}")
  list(GET parts 0 frames)
  list(SUBLIST parts 1 -1 pixels)
  set(screenshot ${OUTPUT}/cloth-${frames}.png)
  file(REMOVE ${screenshot})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames ${frames} --frame-time 0.0333333
                          --size 160x120
                          --screenshot ${screenshot}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
  if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
    message(FATAL_ERROR "the cloth demo did not run ${frames} frames (status ${status}):\n${output}")
  endif()
  foreach(expected ${pixels})
    separate_arguments(values UNIX_COMMAND "${expected}")
    execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
      RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
    if(NOT compare_status EQUAL 0)
      message(FATAL_ERROR "the cloth demo's screenshot ${screenshot} after ${frames} frames: ${difference}")
    endif()
  endforeach()
endforeach()
