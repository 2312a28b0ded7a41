# The UI demo bundle for 80 frames at 640x480 under the taps feed. Its third overlay canvas
# (order 2), in vaders from the top-left: a white button 40-200 x 280-340, a scroll view
# 440-600 x 260-460 whose content is 160 x 400 (elastic) and an input field 40-400 x 380-430
# (multi-line submit). The button is tapped at frames 10-12; a finger drags the scroll view from
# y 300 over 306 (the drag begins) to 406 at frame 26 and lifts at 28; the field is tapped at
# 40-41, gets the text "ab" at 45 and Return at 47-48; at 60 a finger goes down on the button and
# stays. The probe logs, in order, the click, the content's offset at frame 27 (pulled 100 past
# the edge of a 200 view it follows 43.14), the end of editing and the offset at frame 70 (sprung
# back); the held button shows the pressed colour 200.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/UI> -DFEED=<taps.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckUIInteractionDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/ui-interaction.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 80 --frame-time 0.0333333 --size 640x480
                        --input ${FEED} --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
file(WRITE ${OUTPUT}/run.txt "${output}")
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the UI interaction demo did not run (status ${status}):\n${output}")
endif()
set(from 0)
foreach(line "UI click Button" "UI scroll -43.14" "UI end edit ab" "UI scroll 0.00")
  string(SUBSTRING "${output}" ${from} -1 rest)
  string(FIND "${rest}" "${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the UI interaction demo did not print \"${line}\" after what came before:\n${output}")
  endif()
  string(LENGTH "${line}" length)
  math(EXPR from "${from} + ${found} + ${length}")
endforeach()
foreach(refused "Exception" "Canvas element contains" "Number of vertices set exceeds")
  string(FIND "${output}" "${refused}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the UI interaction demo printed \"${refused}\":\n${output}")
  endif()
endforeach()
# The held button, then pixels of the earlier canvases, which the new one leaves alone.
foreach(expected "120 310 200 200 200 255" "60 80 255 0 0 255" "100 90 0 255 0 255" "240 80 0 0 255 255"
                 "150 200 255 255 0 255" "290 200 128 128 128 255" "344 60 255 0 0 255" "420 205 255 0 255 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the UI interaction demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
