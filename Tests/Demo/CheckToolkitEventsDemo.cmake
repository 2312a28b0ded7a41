# The toolkit bundle's page, sixty frames at 320x240 with the event camera on its camera: "StartButton"
# (a white `UIButton` 100x40 at (0, -40), depth 5) lies over "Backdrop" (blue 200x100 there, depth 3), both with
# colliders and the event probe. The feed taps the button (frames 20 to 22), drags across it from
# pixel (120, 160) to (200, 160) (frames 30 to 39) and presses Return (45, 46); the button's click
# list tints "Lamp" (black, at (-140, 100)) with the colour of "Swatch" (green, at (140, 100)).
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Toolkit> -DFEED=<events.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckToolkitEventsDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})
# A fresh preferences folder: the page's options keep their values there.
file(REMOVE_RECURSE ${OUTPUT}/data)
set(ENV{XDG_DATA_HOME} ${OUTPUT}/data)
set(screenshot ${OUTPUT}/page.png)
run_headless("the toolkit events demo" ${OUTPUT}/page.txt ${screenshot} --frames 60 --input ${FEED} --size 320x240)
# The button's lines, all of them and in this order; the backdrop beneath it hears nothing.
string(REGEX MATCHALL "UI StartButton [^\n]*" heard "${run_output}")
set(expected
    "UI StartButton OnPress True" "UI StartButton OnSelect True" "UI StartButton OnPress False" "UI StartButton OnClick"
    "UI StartButton OnPress True" "UI StartButton OnDragStart" "UI StartButton OnDragOver StartButton"
    "UI StartButton OnDrag (50.0, 0.0)" "UI StartButton OnDrag (10.0, 0.0)" "UI StartButton OnDrag (10.0, 0.0)"
    "UI StartButton OnDrag (10.0, 0.0)" "UI StartButton OnDragOut StartButton" "UI StartButton OnDragEnd"
    "UI StartButton OnPress False"
    "UI StartButton OnPress True" "UI StartButton OnPress False" "UI StartButton OnClick")
if(NOT "${heard}" STREQUAL "${expected}")
  message(FATAL_ERROR "the toolkit events demo's button heard:\n${heard}\nexpected:\n${expected}\n${run_output}")
endif()
expect_absent("the toolkit events demo" "${run_output}" "UI Backdrop" "Could not find method" "Error calling"
              "Exception")
# The lamp tinted green like the swatch, the backdrop below the button, the button in its hover
# colour (225, 200, 150): the Return click leaves it selected by the keys, which shows as the
# pointer over it.
expect_pixels("the toolkit events demo" ${IMAGE_COMPARE} ${screenshot} "20 20 0 255 0 255" "300 20 0 255 0 255"
              "80 195 0 0 255 255" "208 160 225 200 150 255")
