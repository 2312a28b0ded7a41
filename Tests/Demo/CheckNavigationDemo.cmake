# The navigation demo bundle at 320x240 after 70 frames of 1/30 s. The camera (orthographic, size 6,
# at (0, 10, 0) looking down, z up the screen) puts world (x, z) at pixel (160 + 20x, 120 - 20z) over
# the grey floor of two 10 x 10 tiles. At its 60th frame the probe logs the three agents: "Red",
# placed from (-5, 3, 0) onto the floor and then out of the hole the obstacle at (-5.4, 0, 0) carves
# (its box widened by the agents' radius ends at x -4.4); "Green" and "Blue", which began overlapping
# at x 2.9 and 3.1, pushed apart to their two radii. Each coordinate within 0.01; then the three
# quads and the grey between and beside them.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Navigation> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckNavigationDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/navigation.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 70 --frame-time 0.0333333 --size 320x240
                        --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the navigation demo did not run (status ${status}):\n${output}")
endif()
if(output MATCHES "Failed to create agent|NavMesh carving failed|Creating NavMesh failed")
  message(FATAL_ERROR "the navigation demo logged a navigation failure:\n${output}")
endif()

# A logged coordinate "-4.40" as hundredths.
function(hundredths text result)
  if(NOT text MATCHES "^(-?)([0-9]+)\\.([0-9][0-9])$")
    message(FATAL_ERROR "\"${text}\" is not a number with two decimals")
  endif()
  math(EXPR value "${CMAKE_MATCH_2} * 100 + ${CMAKE_MATCH_3}")
  if(CMAKE_MATCH_1 STREQUAL "-")
    math(EXPR value "0 - ${value}")
  endif()
  set(${result} ${value} PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${output}")
foreach(agent "Red -440 0 0" "Green 250 0 0" "Blue 350 0 0")
  separate_arguments(wanted UNIX_COMMAND "${agent}")
  list(GET wanted 0 name)
  set(found "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^${name} \\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\)$")
      set(found "${CMAKE_MATCH_1};${CMAKE_MATCH_2};${CMAKE_MATCH_3}")
      break()
    endif()
  endforeach()
  if(found STREQUAL "")
    message(FATAL_ERROR "the probe did not log \"${name} (x, y, z)\":\n${output}")
  endif()
  foreach(axis 0 1 2)
    list(GET found ${axis} text)
    math(EXPR at "${axis} + 1")
    list(GET wanted ${at} expected)
    hundredths("${text}" value)
    math(EXPR difference "${value} - ${expected}")
    if(difference GREATER 1 OR difference LESS -1)
      message(FATAL_ERROR "${name} stands at (${found}), coordinate ${axis} not within 0.01 of the expected:\n${output}")
    endif()
  endforeach()
endforeach()

foreach(pixel "72 120 255 0 0 255" "210 120 0 255 0 255" "230 120 0 0 255 255" "220 120 128 128 128 255"
              "60 120 128 128 128 255")
  separate_arguments(values UNIX_COMMAND "${pixel}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the navigation demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
