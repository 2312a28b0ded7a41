# The UI demo bundle: five frames at 640x480 of an overlay canvas over a camera's black picture.
# Quads in vaders from the top-left: A red 40-120 x 50-110, T (another material) green 80-160 x
# 70-130 over A, B blue 200-280 x 50-110 (A's material, batched with A); a white mask 60-180 x
# 170-230 clipping its yellow child 120-240 x 185-215; white 260-320 x 170-230 under a group of
# alpha 0.5; and a world canvas's magenta quad 56-104 x 22-46 that the camera draws. The canvas
# probe logs the canvas's rectangle and the renderers' depths (the mask's second element is 5).
# A second overlay canvas (order 1, scaled against 640x480) of script-side UI components: a
# sliced image of a red-bordered white sprite 340-460 x 20-100, "Hello" in DejaVu Sans 14 at
# 480-620 x 20-60, and a mask with its graphic hidden 340-460 x 180-230 over a magenta image
# 400-520 x 190-220; a horizontal layout group 330-630 x 120-160 (spacing 10) of a cyan and an
# orange image (layout elements: min 50, preferred 100), each given 145 with the gap between at
# 475-485; its probe logs the text's glyph vertices and the group's placements.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/UI> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckUIDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/ui.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 5 --frame-time 0.0333333 --size 640x480 --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the UI demo did not run (status ${status}):\n${output}")
endif()
foreach(line "UI canvas (x:-320.00, y:-240.00, width:640.00, height:480.00)" "UI depths 0 1 2 3 4 6"
             "UI text Hello 20 vertices" "UI layout 145.0 145.0 at 0.0 155.0")
  string(FIND "${output}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the UI demo did not print \"${line}\":\n${output}")
  endif()
endforeach()
foreach(refused "Canvas element contains" "Number of vertices set exceeds")
  string(FIND "${output}" "${refused}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the UI demo printed \"${refused}\":\n${output}")
  endif()
endforeach()
# The faded quad is half white over black.
foreach(expected "60 80 255 0 0 255" "100 90 0 255 0 255" "240 80 0 0 255 255" "80 200 255 255 255 255"
                 "150 200 255 255 0 255" "210 200 0 0 0 255" "290 200 128 128 128 255" "80 34 255 0 255 255"
                 "344 60 255 0 0 255" "400 60 255 255 255 255" "420 205 255 0 255 255" "490 205 0 0 0 255"
                 "350 205 0 0 0 255" "400 140 0 255 255 255" "480 140 0 0 0 255" "560 140 255 102 0 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the UI demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
