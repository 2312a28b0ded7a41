# A bone character built from SOURCE into BUNDLE/Data: its clip switches the red head to the
# atlas's blue cell at frame 1 (1/12 s); after ten frames of 1/30 s the screenshot shows the blue
# head above the white body.
#   cmake -DBUILDER=<demo_data_builder> -DPROGRAM=<brambleton> -DIMAGE_COMPARE=<image_compare>
#         -DSOURCE=<folder> -DBUNDLE=<folder> -P CheckBoneCellTrigger.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${BUNDLE}")
execute_process(COMMAND "${BUILDER}" "${SOURCE}" "${BUNDLE}/Data" RESULT_VARIABLE built ERROR_VARIABLE notes)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the data was not written: ${notes}")
endif()
set(screenshot ${BUNDLE}/cell-trigger.png)
execute_process(COMMAND "${PROGRAM}" --headless --frames 10 --frame-time 0.0333333 --size 64x64 --bundle "${BUNDLE}"
                        --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the program did not run (status ${status}):\n${output}")
endif()
foreach(expected "32 16 0 0 255 255" "32 40 255 255 255 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the cell trigger's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
