# The game bundle driven by a controller, each run in a fresh data folder.
# (a) From the start-up scene into the title at 320x240 with save slot 1 in use (as the front end's
#     own check): a controller attached at frame 5, its A at 15 (the game's Ok) opens the file menu
#     and its pad's right at 20 moves to slot 1; after forty frames the scrim halves the background,
#     slot 1 shows its used plate (green) with four full hearts and the empty slots their grey plates.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DINPUT=<Assets/Demos/Game/Input>
#         -DSLOT=<Saves/frontend.json> -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder>
#         -P CheckPersonPlayDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})

# One run of `frames` frames on a feed at `size`, its preferences and save slot 1 written first;
# sets `run_output`.
function(run_play name feed size frames preferences slot)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  if(NOT preferences STREQUAL "")
    file(WRITE ${data}/brambleton/PlayerPrefs.json "${preferences}\n")
  endif()
  if(NOT slot STREQUAL "")
    file(READ ${slot} slot_text)
    file(WRITE ${data}/brambleton/Documents/save1.txt "${slot_text}")
  endif()
  set(ENV{XDG_DATA_HOME} ${data})
  set(screenshot ${OUTPUT}/${name}.png)
  file(REMOVE ${screenshot})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --size ${size} --frames ${frames}
                          --frame-time 0.0333333 --input ${INPUT}/${feed} --screenshot ${screenshot}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
  file(WRITE ${OUTPUT}/${name}.txt "${output}")
  if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
    message(FATAL_ERROR "the run ${name} did not run (status ${status}):\n${output}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
endfunction()

# Each "x y r g b a" of the run's screenshot.
function(expect_pixels name)
  foreach(expected ${ARGN})
    separate_arguments(values UNIX_COMMAND "${expected}")
    execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${OUTPUT}/${name}.png
      RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
    if(NOT compare_status EQUAL 0)
      message(FATAL_ERROR "the run ${name}'s screenshot ${OUTPUT}/${name}.png: ${difference}")
    endif()
  endforeach()
endfunction()

run_play(controllerFiles controllerFiles.json 320x240 40 "" ${SLOT})
expect_pixels(controllerFiles "5 5 26 51 77 191" "160 130 0 204 0 255" "60 130 127 127 127 255"
              "260 130 127 127 127 255" "130 160 255 0 0 255" "190 160 255 0 0 255")
