# The game bundle started in its gameplay scene (fresh preferences name it) with slot 0 copied from
# the save at level 1's start (current level "Bramble Wood"). The gameplay presenter places the hero
# at the level's start (2.5, 3.5) and loads the level's scene "Level1": zone Woods (music "meadow")
# with R1, R2 and R3, zone Stone (music "cave") with R4, R5 and R6, each 32 x 18 tiles side by side
# from (0, 0), built from the grids Levels/Level1-R*.txt. At 640x360 a room fills the picture, 20
# pixels a tile. The feed runs the hero right over R1, opening its chest at (12, 3) as he passes
# (the woods' chest table: ten pixels, thrown at random), jumps R2's pit, beats R2's bit beetle and
# runs on into R3; a picture of the run in each room shows what only that room has: R1's wall at
# its left edge (soil), R2's pit (the camera's blue through it), R3's pillar (soil). Run on, the
# feed takes him up R3's cliff (wall jumps between the cliff and the pillar, a hang from the
# cliff's edge and the pull up), down into R4's pool, where the bubble vent at the foot of the far
# wall (its grate drawn at (20.5, 1) of R4) lifts him to the surface, level with the far ledge,
# and out onto it, past the ledge's bit beetle (form 3) and into R5: without the vent he
# stays at the bottom of the pool.
# R2's checkpoint (8, 3.5) flies its blue flag low until the hero passes it and the yellow one high
# after; the heart piece sits on R3's cliff top, where the hero runs on after the pull up.
# (The death in R2's pit and the return to its checkpoint are the replay "death".)
# A second feed runs as the first up to R2's beetle, then keeps swinging into the bit beetle at R2's end:
# the save gives form 1 with all three forms unlocked, and the bit beetle's death raises the hero to
# form 2 before R3. Every form is announced (a TobbinLevelChangeEvent, logged as "Form: "), the first
# when the hero starts.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<level-1.json>
#         -DFORMS_FEED=<level-1-forms.json> -DSLOT=<level-1-start.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckLevelOneRun.cmake
file(MAKE_DIRECTORY ${OUTPUT})
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)

# Runs `feed` for `frames` frames from a fresh data folder (further switches after them): the log in
# ${OUTPUT}/<name>.txt and `run_output`, the last frame in ${OUTPUT}/<name>.png.
function(run_level_one name feed frames)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\"}\n")
  configure_file(${SLOT} ${data}/brambleton/Documents/save0.txt COPYONLY)
  set(ENV{XDG_DATA_HOME} ${data})
  run_headless("the level 1 run to frame ${frames}" ${OUTPUT}/${name}.txt ${OUTPUT}/${name}.png
               --frames ${frames} --input ${feed} --size 640x360 ${ARGN})
  set(run_output "${run_output}" PARENT_SCOPE)
endfunction()

set(soil "112 74 42 255")
# The woods' backdrop behind the rooms: its far trees and its near bushes (dark, and their light leaves).
set(far_trees "122 160 140 255")
set(bushes "74 112 80 255")
set(bush_leaf "92 132 92 255")
# The back of R2's pit: the soil's picture darkened, where the ground is cut away.
set(pit_back "53 35 20 255")
# The run to R3: its pictures in R1, on entering R2 and in R2 are its frames 100, 120 and 200 (the
# feed runs the same frames to any stop), the one in R3 its last.
run_level_one(r3 ${FEED} 360 --screenshot-at 100:${OUTPUT}/r1.png --screenshot-at 120:${OUTPUT}/r2-entered.png
              --screenshot-at 200:${OUTPUT}/r2.png)
expect_pixels("the level 1 run in R1" ${IMAGE_COMPARE} ${OUTPUT}/r1.png "5 70 ${soil}" "291 250 ${soil}" "330 100 ${far_trees}")
set(flag_down "40 120 230 255")
set(flag_up "255 210 60 255")
expect_pixels("the level 1 run into R2" ${IMAGE_COMPARE} ${OUTPUT}/r2-entered.png "165 206 ${flag_down}" "173 189 ${bushes}")
expect_pixels("the level 1 run in R2" ${IMAGE_COMPARE} ${OUTPUT}/r2.png "5 70 ${far_trees}" "291 250 ${pit_back}" "330 100 ${far_trees}"
              "173 189 ${flag_up}" "165 206 ${bush_leaf}")
expect_pixels("the level 1 run in R3" ${IMAGE_COMPARE} ${OUTPUT}/r3.png "5 70 ${far_trees}" "291 250 ${soil}" "323 100 ${soil}"
              "487 55 230 30 60 255")

# The whole run's lines in this order: the level's scene, then each room as the universe makes it
# the active one, R1's chest opened on the way, all in the woods' music with no pause.
expect_in_order("the level 1 run" "${run_output}"
                "GameplayScenePresenter is in normal mode\\. Going to load scene Level1" "Room: Woods/S1/R1"
                "Music: meadow" "Chest: Chest\\(12\\.0, 3\\.0\\)" "Room: Woods/S1/R2" "Room: Woods/S1/R3")
expect_absent("the level 1 run" "${run_output}" "Pause:")

# On to R5: up R3's cliff by wall jumps and its edge (the pull up logs its end), through R4's pool,
# where the bubble vent at the foot of the far wall lifts the hero (its grate drawn there while he
# rises), and past the bit beetle on the far ledge into R5 in the third form.
run_level_one(r5 ${FEED} 880 --screenshot-at 675:${OUTPUT}/r4-vent.png)
expect_in_order("the level 1 run to R5" "${run_output}"
                "Room: Woods/S1/R1" "Form: 1" "Room: Woods/S1/R2" "Form: 2" "Room: Woods/S1/R3"
                "Pull up moved far enough right\\. Finishing\\." "Music: cave" "Room: Stone/S1/R4"
                "Tobbin entered water\\." "Tobbin exited water\\." "Form: 3" "Room: Stone/S1/R5")
string(REGEX MATCHALL "Form: [0-9]+" forms "${run_output}")
if(NOT forms STREQUAL "Form: 1;Form: 2;Form: 3")
  message(FATAL_ERROR "the level 1 run to R5 announced ${forms}, not 1, 2 and then 3:\n${run_output}")
endif()
string(REGEX MATCHALL "Room: [^\n]*" rooms "${run_output}")
if(NOT rooms STREQUAL "Room: Woods/S1/R1;Room: Woods/S1/R2;Room: Woods/S1/R3;Room: Stone/S1/R4;Room: Stone/S1/R5")
  message(FATAL_ERROR "the level 1 run to R5 made the rooms ${rooms}, not R1 to R5 once each:\n${run_output}")
endif()
# R4's pool drawn: its translucent water over the cave's wall between the ledges, and the light line
# of its waving surface at the pool's rim, over the water.
expect_pixels("the level 1 run past R4's vent" ${IMAGE_COMPARE} ${OUTPUT}/r4-vent.png "414 284 200 220 240 255" "402 284 60 60 70 255"
              "300 260 59 68 109 255" "300 198 193 219 243 255")

# The forms: 1 at the start, 2 from the bit beetle in R2, before R3.
run_level_one(forms ${FORMS_FEED} 340)
expect_in_order("the level 1 forms run" "${run_output}"
                "Room: Woods/S1/R1" "Form: 1" "Room: Woods/S1/R2" "Form: 2" "Room: Woods/S1/R3")
string(REGEX MATCHALL "Form: [0-9]+" forms "${run_output}")
if(NOT forms STREQUAL "Form: 1;Form: 2")
  message(FATAL_ERROR "the level 1 forms run announced ${forms}, not 1 and then 2:\n${run_output}")
endif()
