# The toolkit bundle's page, ninety frames at 320x240: "Strip" is a soft-clipped panel of 300x60 at
# (0, 45) with a horizontal scroll view over a grid of five 100x60 cells (red, green, blue, white,
# yellow; colliders and drag-scroll-views) centred at panel x -100, 0, 100, 200 and 300, and a
# horizontal scroll bar "StripBar" (dark track, white bar, 300x8 at (0, 80)). The feed touches
# pixel (300, 75) at frame 20, moves 30 px left a frame to (0, 75) at frame 30 and lets go at 31:
# the content runs past its right end, springs back and rests with the last two cells shown.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Toolkit> -DFEED=<scroll.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckToolkitScrollDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})
# A fresh preferences folder: the page's options keep their values there.
file(REMOVE_RECURSE ${OUTPUT}/data)
set(ENV{XDG_DATA_HOME} ${OUTPUT}/data)
set(screenshot ${OUTPUT}/page.png)
run_headless("the toolkit scroll demo" ${OUTPUT}/page.txt ${screenshot} --frames 90 --input ${FEED} --size 320x240)
# The rest the scroll view reports once its bar has first been set (the start-up, nothing moved),
# then one rest for the drag, after the spring, with the window moved 200 units along the content.
string(REGEX MATCHALL "UI Strip stopped [^\n]*" heard "${run_output}")
set(expected "UI Strip stopped (0.0, 0.0)" "UI Strip stopped (200.0, 0.0)")
if(NOT "${heard}" STREQUAL "${expected}")
  message(FATAL_ERROR "the toolkit scroll demo's strip logged:\n${heard}\nexpected:\n${expected}\n${run_output}")
endif()
expect_absent("the toolkit scroll demo" "${run_output}" "needs a UIPanel" "Could not find method" "Error calling"
              "Exception" "not available")
# The blue, white and yellow cells in the window; the bar over 0.4..1 of the track, the track left of it.
expect_pixels("the toolkit scroll demo" ${IMAGE_COMPARE} ${screenshot} "60 75 0 0 255 255" "160 75 255 255 255 255"
              "260 75 255 255 0 255" "280 40 255 255 255 255" "40 40 51 51 51 255")
