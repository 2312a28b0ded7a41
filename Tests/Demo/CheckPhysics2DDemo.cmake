# The 2D physics demo bundle at 320x240 after 180 frames of 1/30 s. The camera (orthographic, size 5, at
# (0, 0, -10)) puts world (x, y) at pixel (160 + 24x, 120 - 24y). The ball falls through the
# trigger zone and lands on the ground before the box does; the probe's ray at its 150th frame
# meets the resting box 7.5 below it. Then the red box rests at (-3, -3), the blue ball at (3, -3),
# the grey ground lies at y -4, and the box's start has turned to the background.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Physics2D> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckPhysics2DDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/physics2d.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 180 --frame-time 0.0333333 --size 320x240
                        --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the 2D physics demo did not run (status ${status}):\n${output}")
endif()

string(REPLACE "\n" ";" lines "${output}")
set(expected "Ball OnTriggerEnter2D Zone" "Ball OnTriggerExit2D Zone" "Ball OnCollisionEnter2D Ground (0.0, 1.0)"
             "Box OnCollisionEnter2D Ground (0.0, 1.0)")
set(next 0)
set(ray "")
list(LENGTH expected expected_count)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(next LESS expected_count)
    list(GET expected ${next} wanted)
    if(line STREQUAL wanted)
      math(EXPR next "${next} + 1")
    endif()
  elseif(ray STREQUAL "" AND line MATCHES "^ray ")
    set(ray "${line}")
  endif()
endforeach()
if(NOT next EQUAL expected_count)
  list(GET expected ${next} missing)
  message(FATAL_ERROR "\"${missing}\" did not come next in the 2D physics demo's log:\n${output}")
endif()
if(NOT ray MATCHES "^ray Box ([0-9]+)\\.([0-9][0-9])$")
  message(FATAL_ERROR "the probe's ray did not follow the contacts with \"ray Box <distance>\" (\"${ray}\"):\n${output}")
endif()
# Hundredths of a unit: within 0.05 of 7.5.
math(EXPR hundredths "${CMAKE_MATCH_1} * 100 + ${CMAKE_MATCH_2}")
if(hundredths LESS 745 OR hundredths GREATER 755)
  message(FATAL_ERROR "the probe's ray met the box at ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}, not 7.5:\n${output}")
endif()

foreach(pixel "88 192 255 0 0 255" "232 192 0 0 255 255" "160 216 128 128 128 255" "88 120 51 102 153 255")
  separate_arguments(values UNIX_COMMAND "${pixel}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the 2D physics demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
