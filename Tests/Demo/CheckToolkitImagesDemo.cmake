# The toolkit bundle's page, eighty frames at 320x240, its atlas sprites ("ToolkitAtlas",
# point-filtered): "StartButton", the sliced "Button" (white inside a 4-texel (64, 64, 64)
# border) 100x40 at (0, -40), white under its button's normal colour; "Heart" (16x16 red) at
# (-110, 102); "Coin", whose animation runs "Coin1" to "Coin3" at 10 frames a second without looping
# and stops on the white "Coin3", at (110, 102). The sprites share the root panel's second draw
# call. The camera shows one unit a pixel: (x, y) is pixel (160 + x, 120 - y) from the top-left.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Toolkit> -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder>
#         -P CheckToolkitImagesDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})
# A fresh preferences folder: the page's options keep their values there.
file(REMOVE_RECURSE ${OUTPUT}/data)
set(ENV{XDG_DATA_HOME} ${OUTPUT}/data)
set(screenshot ${OUTPUT}/page.png)
run_headless("the toolkit demo" ${OUTPUT}/page.txt ${screenshot} --frames 80 --size 320x240)
string(FIND "${run_output}" "UI panel UI Root draw calls 2 queue 3000" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the page's sprites are not one batch beside the quads:\n${run_output}")
endif()
# The button's white centre, its border on the left and at the top, the heart, the coin's last frame.
expect_pixels("the toolkit demo" ${IMAGE_COMPARE} ${screenshot} "160 160 255 255 255 255" "112 160 64 64 64 255"
              "160 142 64 64 64 255" "50 18 255 0 0 255" "270 18 255 255 255 255")
