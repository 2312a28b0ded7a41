# The game bundle started in its gameplay scene at the test level "TestEnemy" (fresh preferences
# name the scene and the level): the hero's 16 x 9 room, the hero at (-4, -0.5) facing right and
# the beetle (2 health, always respawning, no loot, a blue 1 x 1 art) at (2, -0.5), its machine
# from the scene data (idle with one gravity step, "getHit" waiting 0.2 s, "death" the death
# state). The room's trigger has the hero's projectile spawner shoot 15 and 60 frames in; each
# shot hits the beetle on its way through, the second kills it. Its death completes 0.35 s later
# (frame 90) and it comes back 3.5 s of game time after that (frame 195).
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckEnemyDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})

function(run_enemy name frames)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"TestEnemy\"}\n")
  set(ENV{XDG_DATA_HOME} ${data})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames ${frames} --frame-time 0.0333333
                          --size 320x180 ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output
                          TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the enemy run ${name} did not run (status ${status}):\n${output}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
endfunction()

function(expect_in_order text)
  set(rest "${text}")
  foreach(line ${ARGN})
    string(FIND "${rest}" "${line}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the enemy run did not print \"${line}\" where expected:\n${text}")
    endif()
    string(LENGTH "${line}" length)
    math(EXPR after "${found} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endforeach()
endfunction()

function(expect_absent text line)
  string(FIND "${text}" "${line}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the enemy run printed \"${line}\" too early:\n${text}")
  endif()
endfunction()

function(expect_pixels image)
  foreach(expected ${ARGN})
    separate_arguments(values UNIX_COMMAND "${expected}")
    execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${image}
      RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
    if(NOT compare_status EQUAL 0)
      message(FATAL_ERROR "the enemy run's screenshot ${image}: ${difference}")
    endif()
  endforeach()
endfunction()

set(shot "} Tobbin is shooting a projectile with velocity (9.0, 0.0)")

# The whole run: two shots and two hits, the kill with its events in order, the death and the
# return.
run_enemy(whole 240 --screenshot ${OUTPUT}/frame240.png)
expect_in_order("${run_output}" "${shot}" "EnemyHitEvent Beetle" "${shot}" "EnemyHitEvent Beetle"
                "TobbinKilledEnemyEvent Beetle" "EnemyDiedEvent Beetle" "Beetle dead" "Beetle alive")

# One frame before the 3.5 s are up the beetle is still dead; at the frame they are, it is back.
run_enemy(waiting 194)
expect_in_order("${run_output}" "Beetle dead")
expect_absent("${run_output}" "Beetle alive")

# About 20 pixels a unit from the centre (160, 90): the beetle's art over (2, -0.5) before the
# kill and after the return, the room's background there while it is dead.
run_enemy(alive 30 --screenshot ${OUTPUT}/frame30.png)
run_enemy(dead 150 --screenshot ${OUTPUT}/frame150.png)
expect_pixels(${OUTPUT}/frame30.png "200 100 0 0 255 255")
expect_pixels(${OUTPUT}/frame150.png "200 100 76 51 25 255")
expect_pixels(${OUTPUT}/frame240.png "200 100 0 0 255 255")
