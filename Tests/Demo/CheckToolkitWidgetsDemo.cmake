# The toolkit bundle's page, eighty frames at 320x240: the interface root's panel merges "QuadRed"
# (60x20 at (-100, -105), depth 0) and "QuadBlue" (60x20 at (-60, -105), depth 1) into one draw
# call at queue 3000, and the page's atlas sprites (depths 5 and 6) into a second at 3001; the
# panel "Clip" (at (80, -105), a hard-edged region of 60x20) draws "QuadGreen" (100x30) in the
# next queue, cut to its region. The camera shows one unit a pixel: (x, y) is pixel
# (160 + x, 120 - y) from the top-left.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Toolkit> -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder>
#         -P CheckToolkitWidgetsDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
# A fresh preferences folder: the page's options keep their values there.
file(REMOVE_RECURSE ${OUTPUT}/data)
set(ENV{XDG_DATA_HOME} ${OUTPUT}/data)
set(screenshot ${OUTPUT}/page.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --frames 80 --frame-time 0.0333333
                        --size 320x240 --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the toolkit demo did not run (status ${status}):\n${output}")
endif()
foreach(line "UI panel UI Root draw calls 2 queue 3000" "UI panel Clip draw calls 1 queue 3002")
  string(FIND "${output}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the toolkit demo did not print \"${line}\":\n${output}")
  endif()
endforeach()
foreach(refused "Too many vertices" "UIWidgets must fill" "clipped shader version" "Shader Unsupported")
  string(FIND "${output}" "${refused}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the toolkit demo printed \"${refused}\":\n${output}")
  endif()
endforeach()
# The controls' grey list (80x20 at (-100, -105), an atlas sprite) lies over both quads up to
# x 100; blue alone beyond it, green inside the clip region, the clear colour beside it.
foreach(expected "50 225 127 127 127 255" "80 225 127 127 127 255" "120 225 0 0 255 255" "240 225 0 255 0 255"
                 "200 225 51 102 153 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the toolkit demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
