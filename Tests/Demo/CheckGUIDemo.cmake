# The GUI demo bundle: 80 frames at 400x300 over a blue clear, the built-in skin's box (10, 10,
# 200, 220), button (20, 40, 100, 30), toggle (130, 40, 70, 30), toolbar A/B/C (20, 90, 180, 20),
# slider (20, 130, 110, 20) and a magenta texture (160, 180, 40, 40), clicked by the feed's fingers
# in turn; then a press and release on the cube under (330, 250).
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/GUI> -DFEED=<clicks.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckGUIDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/gui.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --frames 80 --frame-time 0.0333333 --size 400x300
                        --input ${FEED} --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the GUI demo did not run (status ${status}):\n${output}")
endif()
# In this order: each line after the one before.
set(rest "${output}")
foreach(line "button pressed" "toggle True" "toolbar 2" "slider 7.5" "slider 8.5" "Cube OnMouseDown"
             "Cube OnMouseUpAsButton" "Cube OnMouseUp\n")
  string(FIND "${rest}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the GUI demo did not print \"${line}\" in its place:\n${output}")
  endif()
  string(SUBSTRING "${rest}" ${found} -1 rest)
endforeach()
foreach(refused "could not be loaded" "Unable to find style" "GUI Error")
  string(FIND "${output}" "${refused}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the GUI demo printed \"${refused}\":\n${output}")
  endif()
endforeach()
foreach(expected "22 42 128 128 128 255" "198 68 0 160 0 255" "180 200 255 0 255 255" "15 225 64 64 64 255"
                 "395 5 0 0 255 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the GUI demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
