# The game bundle started in its gameplay scene with slot 0 copied from a save in Bramble Wood with
# the hero in his third form, and the gameplay presenter's development start asked for in the
# preferences: the hero at (130.5, 7.5), R5's left edge, in the level's scene "Level1". At 640x360
# a room fills the picture, 20 pixels a tile.
# R5: a step three tiles high with the toggle plate on it, a door of bars standing on the step
# beyond the plate up to the room's top, and past it the spot where the truffle pig's spawner is
# placed when the plate first sinks. The feed pushes the block against the step, climbs onto the
# step from it and crosses the plate: its sinking raises "stonePlateDown", the door starts sliding
# up and the pig comes out; past the plate the hero touches the ordinary villager "Forest1-9C", who
# hops away at once. The hero stands against the rising door and swings until the pig,
# charging him, dies; then, Right held to the end, he walks under the door into R6 and onto the
# moving platform that waits at the gap's near edge, level with the ground, up against the lip at
# its far end, rides it over the gap, hops over the lip onto the far ground, rescues the villager
# ("Forest1-9A": its touch records it in the level's statistics; the level's first villager thanks
# him in the dialogue box, the game paused, until Return) and, hopping the turret's shot, which only
# starts once the platform has crossed, walks into the exit warp. The hero dies nowhere: two rooms
# made, each once.
# A second feed keeps jumping at the step without the block: the plate is never reached.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<level-1-r5.json>
#         -DSTEP_FEED=<level-1-r5-step.json> -DSLOT=<level-1-r5.json> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckLevelOneStoneRun.cmake
file(MAKE_DIRECTORY ${OUTPUT})
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)

# Runs `feed` for `frames` frames from a fresh data folder starting at R5's left edge: the log in
# ${OUTPUT}/<name>.txt and `run_output`, the last frame in ${OUTPUT}/<name>.png.
function(run_stone_rooms name feed frames)
  use_debug_start(${OUTPUT}/${name}-data ${SLOT} Level1 130.5 7.5)
  run_headless("the stone rooms run ${name}" ${OUTPUT}/${name}.txt ${OUTPUT}/${name}.png
               --frames ${frames} --input ${feed} --size 640x360 ${ARGN})
  set(run_output "${run_output}" PARENT_SCOPE)
endfunction()

run_stone_rooms(crossing ${FEED} 860 --screenshot-at 150:${OUTPUT}/door-closed.png --screenshot-at 186:${OUTPUT}/block.png
                --screenshot-at 330:${OUTPUT}/door-open.png --screenshot-at 600:${OUTPUT}/riding.png
                --screenshot-at 790:${OUTPUT}/thanks.png --screenshot-at 816:${OUTPUT}/leaving.png
                --screenshot-at 832:${OUTPUT}/rescued.png)
expect_in_order("the stone rooms run" "${run_output}"
                "GameplayScenePresenter is in debug mode\\. Going to load scene Level1" "Room: Stone/S1/R5" "Form: 3"
                "Id: stonePlateDown" "Villager found: Forest1-9C" "Killed: TrufflePig" "Room: Stone/S1/R6"
                "Villager found: Forest1-9A" "Pause: True False" "UI Portraits Lost villager" "Pause: False False" "LevelEndReachedEvent")
foreach(line "Room: Stone/S1/R5" "Room: Stone/S1/R6" "Killed: TrufflePig" "Villager found: Forest1-9C"
             "Villager found: Forest1-9A" "LevelEndReachedEvent")
  count_in(times "${run_output}" "${line}")
  if(NOT times EQUAL 1)
    message(FATAL_ERROR "the stone rooms run printed \"${line}\" ${times} times, not once:\n${run_output}")
  endif()
endforeach()
string(REGEX MATCHALL "Room: [^\n]*" rooms "${run_output}")
list(LENGTH rooms room_count)
if(NOT room_count EQUAL 2)
  message(FATAL_ERROR "the stone rooms run made ${room_count} rooms (${rooms}), not R5 and R6:\n${run_output}")
endif()
expect_absent("the stone rooms run" "${run_output}" "Form: 2" "Unable to find villager data"
              "error playing LostVillager" "Tobbin health 4 -> 3")

# The door's bars across the step until the plate sinks, the cave's wall behind after; the villager
# beyond the gap while the hero rides; its thanks in the dialogue box (the box's cream, and its
# portrait in the colours it wears while waiting: its face, its brown mouth, its purple tunic);
# leaving, it hops up in a burst of gold sparkles; gone once rescued (its rescue clip of a second
# has played out just before the hero reaches the warp, whose tally then darkens the picture). The
# stone zone's backdrop shows where they stood: its wall and its lighter strata.
set(wall "66 54 48 255")
set(strata "80 66 56 255")
expect_pixels("the door before the plate" ${IMAGE_COMPARE} ${OUTPUT}/door-closed.png "500 110 90 50 20 255")
expect_pixels("the door after the plate" ${IMAGE_COMPARE} ${OUTPUT}/door-open.png "500 140 ${strata}")
expect_pixels("the villager waiting" ${IMAGE_COMPARE} ${OUTPUT}/riding.png "445 159 240 200 150 255"
              "450 170 120 80 200 255")
expect_pixels("the villager's thanks" ${IMAGE_COMPARE} ${OUTPUT}/thanks.png "300 300 249 240 210 255" "125 310 240 200 150 255"
              "133 312 170 120 80 255" "133 326 120 80 200 255")
expect_pixels("the villager leaving" ${IMAGE_COMPARE} ${OUTPUT}/leaving.png "449 140 255 210 60 255")
expect_pixels("the villager rescued" ${IMAGE_COMPARE} ${OUTPUT}/rescued.png "445 159 ${wall}" "450 170 ${strata}")

# Without the block the step is too high: the plate never sinks and the door stays down.
run_stone_rooms(no-block ${STEP_FEED} 160)
expect_absent("the stone rooms run without the block" "${run_output}" "Id: stonePlateDown")
expect_pixels("the door without the plate" ${IMAGE_COMPARE} ${OUTPUT}/no-block.png "500 140 90 50 20 255")

# The push block stopped against the step (the feed lets go at frame 180) rests on the floor's
# terrain box against the step's: its one-tile picture (dark outline, light face) fills columns 260
# to 279 and rows 190 to 209, flush with the step's slate and the floor's stone. So the tiles sit
# on their boxes and the block's cell on its collider; half a tile off on either side would leave
# the cave's backdrop between them or draw one over the other (the crossing run's frame 186).
set(behind "54 44 40 255")
set(outline "30 22 26 255")
set(face "168 140 104 255")
expect_pixels("the push block against the step" ${IMAGE_COMPARE} ${OUTPUT}/block.png
              "259 200 ${behind}" "260 200 ${outline}" "270 200 ${face}" "279 200 ${outline}" "280 200 40 40 58 255"
              "270 189 ${behind}" "270 190 ${outline}" "270 209 ${outline}" "270 210 158 160 180 255")
