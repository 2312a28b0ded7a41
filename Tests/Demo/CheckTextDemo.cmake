# The text demo bundle: its probe asks the dynamic DejaVu Sans font for the full block at 64
# pixels in Start and logs the glyph's placement; the font texture, shown 1:1 at the bottom left,
# holds the block at its first corner: black there, the camera's background beside it. The GUI
# text "Blocks", centred at the viewport's (0.75, 0.5) in rich text, shows a red block and a lime
# one side by side, with the background left and right of them.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Text> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckTextDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/text.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 5 --frame-time 0.0333333 --size 640x240
                        --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the text demo did not run (status ${status}):\n${output}")
endif()
string(FIND "${output}" "█ 64: quad 51x77 advance 49 flipped False uv (0.00000, 0.30078, 0.19922, -0.30078)" probe)
if(probe EQUAL -1)
  message(FATAL_ERROR "the text demo did not log the full block's placement:\n${output}")
endif()
# The bundle carries no built-in font: the default GUI font set at start is not loaded, nor missed aloud.
string(FIND "${output}" "The resource Arial.ttf could not be loaded" missing_font)
if(NOT missing_font EQUAL -1)
  message(FATAL_ERROR "the text demo's start looked for the built-in font:\n${output}")
endif()
foreach(expected "25 200 0 0 0 255" "150 200 51 102 153 255" "445 120 255 0 0 255" "515 120 0 255 0 255"
                 "410 120 51 102 153 255" "550 120 51 102 153 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the text demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
