# The toolkit bundle's page with an empty preferences folder: the "Title" label (font "Font16",
# DejaVu Sans at 16 px in "ToolkitAtlas") shows the localized "Welcome" behind its flag symbol, the
# flag's texel (108, 16) from the top-left. Twenty frames show "(EN) Welcome" under a blue flag;
# eighty frames switch to "Deutsch" at the switch's 30th frame: "(DE) Willkommen" under the
# (255, 204, 0) flag, the text in the sprites' batch (the root panel still draws in two calls). The
# preference "Language" then holds "Deutsch" and the next run starts in it.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Toolkit> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckToolkitTextDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})
file(REMOVE_RECURSE ${OUTPUT}/data)
set(ENV{XDG_DATA_HOME} ${OUTPUT}/data)

# Runs the page for some frames on the one preferences folder; sets `run_output`.
function(run_page frames name)
  run_headless("the page (${frames} frames)" ${OUTPUT}/${name}.txt ${OUTPUT}/${name}.png --frames ${frames}
               --size 320x240)
  set(run_output "${run_output}" PARENT_SCOPE)
endfunction()

function(expect_lines output)
  foreach(line ${ARGN})
    string(FIND "${output}" "${line}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the page's log lacks \"${line}\":\n${output}")
    endif()
  endforeach()
endfunction()

run_page(20 english)
expect_lines("${run_output}" "UI Title (EN) Welcome")
expect_absent("the page's first 20 frames" "${run_output}" "Language Deutsch" "Willkommen")
expect_pixels("the page" ${IMAGE_COMPARE} ${OUTPUT}/english.png "108 16 0 0 255 255")

run_page(80 deutsch)
expect_lines("${run_output}" "UI Title (EN) Welcome" "Language Deutsch" "UI Title (DE) Willkommen"
             "UI panel UI Root draw calls 2 queue 3000")
expect_pixels("the page" ${IMAGE_COMPARE} ${OUTPUT}/deutsch.png "108 16 255 204 0 255")

file(READ ${OUTPUT}/data/brambleton/PlayerPrefs.json prefs)
string(JSON language ERROR_VARIABLE missing GET "${prefs}" "Language")
if(NOT language STREQUAL "Deutsch")
  message(FATAL_ERROR "the preferences do not hold the language Deutsch: ${prefs}")
endif()

run_page(20 again)
expect_lines("${run_output}" "UI Title (DE) Willkommen")
expect_absent("the page's run in the kept language" "${run_output}" "(EN) Welcome")
expect_pixels("the page" ${IMAGE_COMPARE} ${OUTPUT}/again.png "108 16 255 204 0 255")
