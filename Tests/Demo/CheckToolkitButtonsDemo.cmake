# The toolkit bundle's page, forty-five frames at 320x240 (one unit a pixel: (x, y) is pixel
# (160 + x, 120 - y)). "StartButton" (white sliced "Button", 100x40 at (0, -40), 4-texel dark border)
# is a `UIButton` with `UIButtonScale`; "OptionsButton" (white 80x40 at (120, -40)) a `UIButton` with
# the event probe, whose click list plays forward the disabled `TweenAlpha` (0 to 1 in 0.25 s) of
# "Shade" (black 60x40 at (-120, -40), alpha 0). The feed taps the options button (frames 15, 16),
# then puts a finger on the start button at frame 25 and holds it.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Toolkit> -DFEED=<buttons.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckToolkitButtonsDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})
# A fresh preferences folder: the page's options keep their values there.
file(REMOVE_RECURSE ${OUTPUT}/data)
set(ENV{XDG_DATA_HOME} ${OUTPUT}/data)
set(screenshot ${OUTPUT}/page.png)
run_headless("the toolkit buttons demo" ${OUTPUT}/page.txt ${screenshot} --frames 45 --input ${FEED} --size 320x240)
# Both buttons' lines, all of them and in this order.
string(REGEX MATCHALL "UI (Options|Start)Button [^\n]*" heard "${run_output}")
set(expected
    "UI OptionsButton OnPress True" "UI OptionsButton OnSelect True" "UI OptionsButton OnPress False"
    "UI OptionsButton OnClick" "UI StartButton OnPress True" "UI OptionsButton OnSelect False"
    "UI StartButton OnSelect True")
if(NOT "${heard}" STREQUAL "${expected}")
  message(FATAL_ERROR "the toolkit buttons demo's buttons heard:\n${heard}\nexpected:\n${expected}\n${run_output}")
endif()
expect_absent("the toolkit buttons demo" "${run_output}" "Could not find method" "Error calling" "Exception")
# The held start button in its pressed colour, also at x 207, which is its border while unscaled
# and inside once scaled 1.05; the shade faded in to black; the options button back to white; the
# backdrop between the two buttons.
expect_pixels("the toolkit buttons demo" ${IMAGE_COMPARE} ${screenshot} "160 160 183 163 123 255"
              "207 160 183 163 123 255" "40 160 0 0 0 255" "280 160 255 255 255 255" "230 160 0 0 255 255")
