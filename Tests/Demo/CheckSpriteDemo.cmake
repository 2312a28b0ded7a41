# The demo's sprites at 320x240, once the start-up overlay has faded (eighty frames, as DemoRun):
# the animated sprite's log lines in order, then the room's tiles, the sprite's last frame and the
# text mesh's two glyphs.
# The camera (orthographic, size 5, at (0, 0, -10)) puts world (x, y) at pixel (160 + 24x, 120 - 24y).
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build folder> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckSpriteDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/sprites.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --headless --frames 80 --frame-time 0.0333333 --size 320x240 --bundle ${BUNDLE}
                        --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the sprite demo did not run (status ${status}):\n${output}")
endif()

string(REPLACE "\n" ";" lines "${output}")
set(expected "wave frame 0" "wave frame 1" "wave frame 2" "wave frame 3" "wave completed")
set(next 0)
list(LENGTH expected expected_count)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(next LESS expected_count)
    list(GET expected ${next} wanted)
    if(line STREQUAL wanted)
      math(EXPR next "${next} + 1")
    endif()
  endif()
endforeach()
if(NOT next EQUAL expected_count)
  list(GET expected ${next} missing)
  message(FATAL_ERROR "\"${missing}\" did not come next in the sprite demo's log:\n${output}")
endif()

# Row 0 green, tile (2, 1) blue, tile (5, 0) green under its grey corners (chunk "Chunk 0 1"), the
# sprite's white last frame, and the background. The main camera's kit camera (24 pixels a unit,
# centred, native 320x240) keeps that mapping; the text "^cF00FA^c0F0FB" at (-6, 3) in the block
# font draws a red A, the background in the gap, then a green B.
foreach(pixel "100 216 0 255 0 255" "148 192 0 0 255 255" "220 216 0 127 0 255" "244 60 255 255 255 255"
              "300 20 51 102 153 255" "28 36 255 0 0 255" "46 36 51 102 153 255" "64 36 0 255 0 255")
  separate_arguments(values UNIX_COMMAND "${pixel}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the sprite demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
