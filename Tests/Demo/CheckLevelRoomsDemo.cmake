# The game bundle started in its gameplay scene with the test level "Rooms" (zone Meadow, music
# "meadow": R1 40 x 18 at (0, 0) in forest ground, R2 20 x 12 at (40, 0) in white; zone Cave, music
# "cave": R3 32 x 18 at (60, 0) in stone bricks). The hero starts at (36, 1.5); the feed holds Right from frame 30
# until he is in R3. Into R2 (same music) the room changes at once with no pause; into R3 the
# gameplay and the hero pause, the screen fades, the cave's music starts, the gameplay runs again and
# R3 becomes the room. At 640x360 the camera sits on R3's centre at orthographic size 8.95: its floor
# row fills the bottom of the picture from edge to edge, its top edge between rows 340 and 341 (the
# bricks' light top row, (158, 160, 180)); row 350 is a line of mortar (60, 60, 74) across it. The
# cave's backdrop (yellow, 64 x 40 at depth 500) fills the view behind it; R3 is dark (0.8: a fifth
# of each colour is left) but for the hole of the lamp at (75.5, 1.5), low in the middle.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<rooms.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckLevelRoomsDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(data ${OUTPUT}/data)
file(REMOVE_RECURSE ${data})
file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"Rooms\"}\n")
set(ENV{XDG_DATA_HOME} ${data})
set(screenshot ${OUTPUT}/rooms.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 150 --frame-time 0.0333333
                        --input ${FEED} --size 640x360 --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the rooms run did not run (status ${status}):\n${output}")
endif()

# The lines in this order; nothing paused before the walk into R2.
set(rest "${output}")
foreach(line "Room: Meadow/S1/R1" "Room: Meadow/S1/R2" "Pause: True True" "Music: cave" "Pause: False False"
             "Room: Cave/S1/R3")
  string(FIND "${rest}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the rooms run did not print \"${line}\" where expected:\n${output}")
  endif()
  if(line STREQUAL "Room: Meadow/S1/R2")
    string(SUBSTRING "${rest}" 0 ${found} before)
    string(FIND "${before}" "Pause:" paused)
    if(NOT paused EQUAL -1)
      message(FATAL_ERROR "the rooms run paused before it entered R2:\n${output}")
    endif()
  endif()
  string(LENGTH "${line}" length)
  math(EXPR after "${found} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()

foreach(expected "320 350 60 60 74 255" "320 341 158 160 180 255" "322 345 118 120 140 255" "320 340 255 255 0 255"
                 "10 10 51 51 0 255" "320 100 51 51 0 255" "600 350 12 12 15 255" "0 350 12 12 15 255"
                 "639 350 12 12 15 255" "4 345 24 24 28 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the rooms run's screenshot: ${difference}")
  endif()
endforeach()
