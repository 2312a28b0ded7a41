# The GUI demo bundle: 90 frames at 400x300 over a blue clear, the built-in skin's box (10, 10,
# 200, 220), button (20, 40, 100, 30), toggle (130, 40, 70, 30), toolbar A/B/C (20, 90, 180, 20),
# slider (20, 130, 110, 20) and a magenta texture (160, 180, 40, 40), clicked by the feed's fingers
# in turn; then a press and release on the cube under (330, 250); then the automatic layout: an
# area at (220, 10) 170 wide whose "Layout" button (30 high) is clicked at (300, 25), over "L" and
# "R" (40 x 30) at its two ends; a window from (220, 160) sized by its box (100 x 40, margins 4)
# and the window style's padding (8, 8, 20, 5) to 116 x 65; and the grey label of the state
# machine "Machine" under (290, 280) over the blue.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/GUI> -DFEED=<clicks.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckGUIDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/gui.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 90 --frame-time 0.0333333 --size 400x300
                        --input ${FEED} --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the GUI demo did not run (status ${status}):\n${output}")
endif()
# In this order: each line after the one before.
set(rest "${output}")
foreach(line "window 116x65" "button pressed" "toggle True" "toolbar 2" "slider 7.5" "slider 8.5"
             "Cube OnMouseDown" "Cube OnMouseUpAsButton" "Cube OnMouseUp\n" "layout pressed")
  string(FIND "${rest}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the GUI demo did not print \"${line}\" in its place:\n${output}")
  endif()
  string(SUBSTRING "${rest}" ${found} -1 rest)
endforeach()
string(REGEX MATCHALL "window [0-9]+x[0-9]+" sizes "${output}")
if(NOT sizes STREQUAL "window 116x65")
  message(FATAL_ERROR "the GUI demo's window was not sized once to 116x65 (${sizes}):\n${output}")
endif()
foreach(refused "could not be loaded" "Unable to find style" "GUI Error" "GUILayout" "Getting control")
  string(FIND "${output}" "${refused}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the GUI demo printed \"${refused}\":\n${output}")
  endif()
endforeach()
# Each pixel within 1 of its colour; a seventh value widens that per channel (the label's
# half-transparent grey blends over the clear).
foreach(expected "22 42 128 128 128 255" "198 68 0 160 0 255" "180 200 255 0 255 255" "15 225 64 64 64 255"
                 "395 5 0 0 255 255" "240 60 128 128 128 255" "385 60 128 128 128 255" "300 60 0 0 255 255"
                 "222 222 32 32 32 255" "278 200 64 64 64 255" "290 280 64 64 191 255 3")
  separate_arguments(values UNIX_COMMAND "${expected}")
  list(LENGTH values count)
  set(tolerance 1)
  if(count EQUAL 7)
    list(GET values 6 tolerance)
    list(REMOVE_AT values 6)
  endif()
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0 AND compare_status EQUAL 1 AND tolerance GREATER 1
     AND difference MATCHES "is ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+),")
    set(compare_status 0)
    foreach(channel 0 1 2 3)
      math(EXPR group "${channel} + 1")
      math(EXPR index "${channel} + 2")
      list(GET values ${index} wanted)
      math(EXPR gap "${CMAKE_MATCH_${group}} - ${wanted}")
      if(gap LESS -${tolerance} OR gap GREATER ${tolerance})
        set(compare_status 1)
      endif()
    endforeach()
  endif()
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the GUI demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
