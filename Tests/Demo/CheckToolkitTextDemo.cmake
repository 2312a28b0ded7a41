# The toolkit bundle's page with an empty preferences folder: the "Title" label (font "Font16",
# DejaVu Sans at 16 px in "ToolkitAtlas") shows the localized "Welcome" behind its flag symbol, the
# flag's texel (108, 16) from the top-left. Twenty frames show "(EN) Welcome" under a blue flag;
# eighty frames switch to "Deutsch" at the switch's 30th frame: "(DE) Willkommen" under the
# (255, 204, 0) flag, the text in the sprites' batch (the root panel still draws in two calls). The
# preference "Language" then holds "Deutsch" and the next run starts in it.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Toolkit> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckToolkitTextDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
file(REMOVE_RECURSE ${OUTPUT}/data)
set(ENV{XDG_DATA_HOME} ${OUTPUT}/data)

function(run_page frames screenshot result)
  file(REMOVE ${screenshot})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --frames ${frames} --frame-time 0.0333333
                          --size 320x240 --screenshot ${screenshot}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
  if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
    message(FATAL_ERROR "the page did not run for ${frames} frames (status ${status}):\n${output}")
  endif()
  set(${result} "${output}" PARENT_SCOPE)
endfunction()

function(expect_lines output)
  foreach(line ${ARGN})
    string(FIND "${output}" "${line}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the page's log lacks \"${line}\":\n${output}")
    endif()
  endforeach()
endfunction()

function(expect_absent output)
  foreach(line ${ARGN})
    string(FIND "${output}" "${line}" found)
    if(NOT found EQUAL -1)
      message(FATAL_ERROR "the page's log has \"${line}\" too early:\n${output}")
    endif()
  endforeach()
endfunction()

function(expect_pixel screenshot)
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${ARGN} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the page's screenshot ${screenshot}: ${difference}")
  endif()
endfunction()

run_page(20 ${OUTPUT}/english.png output)
expect_lines("${output}" "UI Title (EN) Welcome")
expect_absent("${output}" "Language Deutsch" "Willkommen")
expect_pixel(${OUTPUT}/english.png 108 16 0 0 255 255)

run_page(80 ${OUTPUT}/deutsch.png output)
expect_lines("${output}" "UI Title (EN) Welcome" "Language Deutsch" "UI Title (DE) Willkommen"
             "UI panel UI Root draw calls 2 queue 3000")
expect_pixel(${OUTPUT}/deutsch.png 108 16 255 204 0 255)

file(READ ${OUTPUT}/data/brambleton/PlayerPrefs.json prefs)
string(JSON language ERROR_VARIABLE missing GET "${prefs}" "Language")
if(NOT language STREQUAL "Deutsch")
  message(FATAL_ERROR "the preferences do not hold the language Deutsch: ${prefs}")
endif()

run_page(20 ${OUTPUT}/again.png output)
expect_lines("${output}" "UI Title (DE) Willkommen")
expect_absent("${output}" "(EN) Welcome")
expect_pixel(${OUTPUT}/again.png 108 16 255 204 0 255)
