# The primitives demo bundle: three frames at 160x120. The script makes a cube and a quad with
# GameObject.CreatePrimitive; each holds its built-in mesh, and the bundle's "Diffuse" lights
# them: three faces of the turned cube in three shades, the quad facing the camera, the
# background around and between them.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Primitives> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckPrimitivesDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/primitives.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 3 --frame-time 0.0333333 --size 160x120 --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the primitives demo did not run (status ${status}):\n${output}")
endif()
foreach(line "Cube shows Cube" "Quad shows Quad")
  string(FIND "${output}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the primitives demo did not print \"${line}\":\n${output}")
  endif()
endforeach()
foreach(expected "20 52 255 255 255 255" "48 56 93 93 93 255" "30 80 51 51 51 255" "128 60 193 193 193 255"
                 "64 60 51 102 153 255" "96 60 51 102 153 255" "128 30 51 102 153 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the primitives demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
