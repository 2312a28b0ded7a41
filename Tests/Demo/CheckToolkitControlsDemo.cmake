# The toolkit bundle's controls at 320x240 (one unit a pixel: (x, y) is pixel (160 + x, 120 - y)).
# "Difficulty" (a popup list of "Easy", "Normal", "Hard" on a grey 80x20 sprite at (-100, -105), a
# white drop-down background), "Music" (a toggle whose green 20x20 check at (0, -105) is its own
# sprite) and "Name" (a user-name field, 80x20 at (100, -105), saved as "PlayerName") carry saved
# options and the event probe, whose `LogValue` their change and submit lists name.
# Run (a) taps the list at frame 20: after forty frames its drop-down has opened upwards, over
# (60, 195). Run (b) taps the toggle at frame 20 and the field at 30, types "Bob_99" at 35 and
# presses Return at 40; after sixty frames the start reports, the switched toggle and the
# submitted name are logged, the faded check shows the backdrop and the preferences hold all three.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Toolkit> -DOPEN_FEED=<controlsOpen.json>
#         -DFEED=<controls.json> -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder>
#         -P CheckToolkitControlsDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})

# Runs the program on a feed for some frames in a fresh preferences folder of its own.
function(run_page name feed frames)
  file(REMOVE_RECURSE ${OUTPUT}/${name})
  set(ENV{XDG_DATA_HOME} ${OUTPUT}/${name})
  run_headless("the toolkit controls demo (${name})" ${OUTPUT}/${name}.txt ${OUTPUT}/${name}.png --frames ${frames}
               --input ${feed} --size 320x240)
  expect_absent("the toolkit controls demo (${name})" "${run_output}" "Could not find method" "Error calling"
                "Exception")
  set(run_output "${run_output}" PARENT_SCOPE)
endfunction()

# (a) The drop-down's white background above the list; the check still green.
run_page(open ${OPEN_FEED} 40)
expect_pixels("the toolkit controls demo" ${IMAGE_COMPARE} ${OUTPUT}/open.png "60 195 255 255 255 255"
              "160 225 0 255 0 255")

# (b) The value lines (the probe's event lines begin with "On"), all of them and in this order.
run_page(controls ${FEED} 60)
string(REGEX MATCHALL "UI (Difficulty|Music|Name) [^O\n][^\n]*" heard "${run_output}")
set(expected "UI Difficulty Easy" "UI Music True" "UI Music False" "UI Name bob99")
if(NOT "${heard}" STREQUAL "${expected}")
  message(FATAL_ERROR "the toolkit controls demo heard:\n${heard}\nexpected:\n${expected}\n${run_output}")
endif()
# The check faded out: the backdrop's clear colour shows.
expect_pixels("the toolkit controls demo" ${IMAGE_COMPARE} ${OUTPUT}/controls.png "160 225 51 102 153 255")
file(READ ${OUTPUT}/controls/brambleton/PlayerPrefs.json prefs)
foreach(entry "RIRI State: Difficulty=Easy" "RIRI State: Music=0" "PlayerName=bob99")
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 key)
  list(GET parts 1 want)
  string(JSON got ERROR_VARIABLE missing GET "${prefs}" "${key}")
  if(missing OR NOT "${got}" STREQUAL "${want}")
    message(FATAL_ERROR "the preferences do not hold \"${key}\" = ${want}: ${prefs}")
  endif()
endforeach()
