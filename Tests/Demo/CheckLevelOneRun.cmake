# The game bundle started in its gameplay scene (fresh preferences name it) with slot 0 copied from
# the save at level 1's start (current level "Bramble Wood"). The gameplay presenter places the hero
# at the level's start (2.5, 3.5) and loads the level's scene "Level1": zone Woods (music "meadow")
# with R1, R2 and R3, zone Stone (music "cave") with R4, R5 and R6, each 32 x 18 tiles side by side
# from (0, 0), built from the grids Levels/Level1-R*.txt. At 640x360 a room fills the picture, 20
# pixels a tile. The feed runs the hero right over R1, opening its chest at (12, 3) as he passes
# (the woods' chest table: ten pixels, thrown at random), jumps R2's pit and runs on into R3; the same
# feed is run three times, stopped in each room, and each picture shows what only that room has:
# R1's wall at its left edge (soil), R2's pit (the camera's blue through it), R3's pillar (soil).
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<level-1.json> -DSLOT=<level-1-start.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckLevelOneRun.cmake
file(MAKE_DIRECTORY ${OUTPUT})

# Runs the feed for `frames` frames from a fresh data folder; the log in `output_var`, the last
# frame in ${OUTPUT}/<name>.png.
function(run_level_one name frames output_var)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\"}\n")
  configure_file(${SLOT} ${data}/brambleton/Documents/save0.txt COPYONLY)
  set(ENV{XDG_DATA_HOME} ${data})
  set(screenshot ${OUTPUT}/${name}.png)
  file(REMOVE ${screenshot})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --frames ${frames} --frame-time 0.0333333
                          --input ${FEED} --size 640x360 --screenshot ${screenshot}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
  file(WRITE ${OUTPUT}/${name}.txt "${output}")
  if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
    message(FATAL_ERROR "the level 1 run to frame ${frames} did not run (status ${status}):\n${output}")
  endif()
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

function(expect_pixels name)
  foreach(expected ${ARGN})
    separate_arguments(values UNIX_COMMAND "${expected}")
    execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${OUTPUT}/${name}.png
      RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
    if(NOT compare_status EQUAL 0)
      message(FATAL_ERROR "the level 1 run's picture in ${name}: ${difference}")
    endif()
  endforeach()
endfunction()

set(soil "130 85 45 255")
set(sky "0 0 255 255")
run_level_one(r1 100 ignored)
expect_pixels(r1 "5 150 ${soil}" "290 330 ${soil}" "330 180 ${sky}")
run_level_one(r2 200 ignored)
expect_pixels(r2 "5 150 ${sky}" "290 330 ${sky}" "330 180 ${sky}")
run_level_one(r3 300 output)
expect_pixels(r3 "5 150 ${sky}" "290 330 ${soil}" "330 180 ${soil}")

# The whole run's lines in this order: the level's scene, then each room as the universe makes it
# the active one, R1's chest opened on the way, all in the woods' music with no pause.
set(rest "${output}")
foreach(line "GameplayScenePresenter is in normal mode. Going to load scene Level1" "Room: Woods/S1/R1"
             "Music: meadow" "Chest: Chest(12.0, 3.0)" "Room: Woods/S1/R2" "Room: Woods/S1/R3")
  string(FIND "${rest}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the level 1 run did not print \"${line}\" where expected:\n${output}")
  endif()
  string(LENGTH "${line}" length)
  math(EXPR after "${found} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()
string(FIND "${output}" "Pause:" paused)
if(NOT paused EQUAL -1)
  message(FATAL_ERROR "the level 1 run paused inside the woods:\n${output}")
endif()
