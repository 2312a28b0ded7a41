# The toolkit bundle's page, forty-five frames at 320x240 (one unit a pixel: (x, y) is pixel
# (160 + x, 120 - y)). "StartButton" (white sliced "Button", 100x40 at (0, -40), 4-texel dark border)
# is a `UIButton` with `UIButtonScale`; "OptionsButton" (white 80x40 at (120, -40)) a `UIButton` with
# the event probe, whose click list plays forward the disabled `TweenAlpha` (0 to 1 in 0.25 s) of
# "Shade" (black 60x40 at (-120, -40), alpha 0). The feed taps the options button (frames 15, 16),
# then puts a finger on the start button at frame 25 and holds it.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Toolkit> -DFEED=<buttons.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckToolkitButtonsDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
# A fresh preferences folder: the page's options keep their values there.
file(REMOVE_RECURSE ${OUTPUT}/data)
set(ENV{XDG_DATA_HOME} ${OUTPUT}/data)
set(screenshot ${OUTPUT}/page.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --frames 45 --frame-time 0.0333333
                        --input ${FEED} --size 320x240 --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the toolkit buttons demo did not run (status ${status}):\n${output}")
endif()
# Both buttons' lines, all of them and in this order.
string(REGEX MATCHALL "UI (Options|Start)Button [^\n]*" heard "${output}")
set(expected
    "UI OptionsButton OnPress True" "UI OptionsButton OnSelect True" "UI OptionsButton OnPress False"
    "UI OptionsButton OnClick" "UI StartButton OnPress True" "UI OptionsButton OnSelect False"
    "UI StartButton OnSelect True")
if(NOT "${heard}" STREQUAL "${expected}")
  message(FATAL_ERROR "the toolkit buttons demo's buttons heard:\n${heard}\nexpected:\n${expected}\n${output}")
endif()
foreach(refused "Could not find method" "Error calling" "Exception")
  string(FIND "${output}" "${refused}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the toolkit buttons demo printed \"${refused}\":\n${output}")
  endif()
endforeach()
# The held start button in its pressed colour, also at x 207, which is its border while unscaled
# and inside once scaled 1.05; the shade faded in to black; the options button back to white; the
# backdrop between the two buttons.
foreach(expected "160 160 183 163 123 255" "207 160 183 163 123 255" "40 160 0 0 0 255" "280 160 255 255 255 255"
                 "230 160 0 0 255 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the toolkit buttons demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
