# The game bundle started in its gameplay scene at the test level "TestHero" (fresh preferences
# name the scene and the level): a 16 x 9 room whose floor's top is 1 below its centre and whose
# ceiling is 2.5 above the floor, the hero at the centre at level 1 (rows 1 and 2 of the levels
# table give 3 health), an enemy-side attack collider over him. The room's log binds the hero,
# allows level 3 and asks for a level up 5 and 10 frames later: the first fits (form 2 is 2
# high), the second does not (form 3 is 3 high). After the first 1.5 s of protection every
# 1.5 s of game time costs one health point, until the hero dies once.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckHeroDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})

function(run_hero name frames)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"TestHero\"}\n")
  set(ENV{XDG_DATA_HOME} ${data})
  set(screenshot ${OUTPUT}/${name}.png)
  file(REMOVE ${screenshot})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames ${frames} --frame-time 0.0333333
                          ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the hero run ${name} did not run (status ${status}):\n${output}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
endfunction()

function(count_lines text line result)
  string(REPLACE "${line}" "\n" split "${text}")
  string(LENGTH "${text}" before)
  string(LENGTH "${split}" after)
  string(LENGTH "${line}" length)
  math(EXPR count "(${before} - ${after}) / (${length} - 1)")
  set(${result} ${count} PARENT_SCOPE)
endfunction()

function(expect_in_order text)
  set(rest "${text}")
  foreach(line ${ARGN})
    string(FIND "${rest}" "${line}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the hero run did not print \"${line}\" where expected:\n${text}")
    endif()
    string(LENGTH "${line}" length)
    math(EXPR after "${found} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endforeach()
endfunction()

function(expect_absent text line)
  string(FIND "${text}" "${line}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the hero run printed \"${line}\" too early:\n${text}")
  endif()
endfunction()

# The whole run: one refused level up, three hits and one death.
run_hero(death 200)
expect_in_order("${run_output}" "health 3 of 3" "} Did not level up because Tobbin cannot fit." "health 2 of 3"
                "health 1 of 3" "health 0 of 3" "TobbinDeathEvent")
foreach(line "Did not level up because Tobbin cannot fit." "health 2 of 3" "health 1 of 3" "health 0 of 3"
             "TobbinDeathEvent")
  count_lines("${run_output}" "${line}" count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the hero run printed \"${line}\" ${count} times:\n${run_output}")
  endif()
endforeach()

# 3.3 s in: two hits (at 1.5 and 3.0 s), not the third.
run_hero(second 100)
expect_in_order("${run_output}" "health 2 of 3" "health 1 of 3")
expect_absent("${run_output}" "health 0 of 3")

# Frame 30 at 320 x 180: the room's camera centres the room at orthographic size 4.45, the green
# form (0.8 x 2 from the feet on the floor) over its middle: his chest at (160, 80), a leg at
# (157, 102), his belt (28, 92, 36) at (160, 98) and the gap between his legs at (160, 104); the
# room's background beside him.
run_hero(form 30 --size 320x180 --screenshot ${OUTPUT}/form.png)
foreach(expected "160 80 72 176 64 255" "157 102 72 176 64 255" "160 98 28 92 36 255" "160 104 51 51 102 255"
                 "175 90 51 51 102 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${OUTPUT}/form.png
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the hero run's screenshot: ${difference}")
  endif()
endforeach()
