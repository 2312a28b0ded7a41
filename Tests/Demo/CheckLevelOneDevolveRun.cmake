# The game bundle started in its gameplay scene with slot 0 copied from a save in Bramble Wood with
# the hero in his third form, and the gameplay presenter's development start at R5's left edge, as
# in the stone rooms run. The feed holds the devolve key: the hero charges and drops to his second
# form, and the burst ring of his effects component spreads round him and is gone once its clip is
# over; the cave wall shows at the same spots before the key and after the ring.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<level-1-devolve.json>
#         -DSLOT=<level-1-r5.json> -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder>
#         -P CheckLevelOneDevolveRun.cmake
file(MAKE_DIRECTORY ${OUTPUT})
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)

use_debug_start(${OUTPUT}/data ${SLOT} Level1 130.5 7.5)
run_headless("the devolve run" ${OUTPUT}/devolve.txt ${OUTPUT}/devolve.png --frames 70 --input ${FEED}
             --size 640x360 --screenshot-at 20:${OUTPUT}/before.png --screenshot-at 36:${OUTPUT}/burst.png)
expect_in_order("the devolve run" "${run_output}"
                "GameplayScenePresenter is in debug mode\\. Going to load scene Level1" "Room: Stone/S1/R5" "Form: 3"
                "Pause: True" "Pause: False" "Form: 2")
expect_absent("the devolve run" "${run_output}" "NullReferenceException" "Form: 1")

# The ring's left, top and right edges round the hero standing at R5's left edge.
set(wall "80 66 56 255")
set(ring "190 120 255 255")
expect_pixels("the hero before the key" ${IMAGE_COMPARE} ${OUTPUT}/before.png "35 169 ${wall}" "58 146 ${wall}")
expect_pixels("the burst ring" ${IMAGE_COMPARE} ${OUTPUT}/burst.png "35 169 ${ring}" "58 146 ${ring}"
              "80 169 ${ring}")
expect_pixels("the ring gone" ${IMAGE_COMPARE} ${OUTPUT}/devolve.png "35 169 ${wall}" "58 146 ${wall}")
