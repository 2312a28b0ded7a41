# The shadows demo bundle: three frames at 64x64, then the cube's shadow on the plane, the lit
# plane and the lit cube top in the screenshot.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Shadows> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckShadowsDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/shadows.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --headless --frames 3 --frame-time 0.0333333 --size 64x64 --bundle ${BUNDLE}
                        --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the shadows demo did not run (status ${status}):\n${output}")
endif()
foreach(expected "32 22 0 0 0 255" "32 48 128 128 128 255" "32 32 128 128 128 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the shadows demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
