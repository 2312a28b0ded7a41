# The replay check's own tests.
# A replay that does not parse (Demo/BrokenReplay/broken.json, a comma missing on line 10) ends the run
# with status 2 before anything starts, and the message names the file and the line.
add_test(NAME BrokenReplay
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DREPLAY=${CMAKE_CURRENT_SOURCE_DIR}/Demo/BrokenReplay/broken.json -DREFUSED_AT=10
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/Replays
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckReplay.cmake)
set_tests_properties(BrokenReplay PROPERTIES TIMEOUT 120)
# The replay check's own test: the title replay with one pixel of its golden image changed by 2
# (a copy in the build folder) passes only when the check fails on that screenshot.
add_test(NAME ReplayFailsOnChangedPixel
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DREPLAY=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/replays/title.json -DCHANGE_PIXEL=ON
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/Replays/changed-pixel
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckReplay.cmake)
set_tests_properties(ReplayFailsOnChangedPixel PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 120
  PASS_REGULAR_EXPRESSION "the replay title's screenshot title [(][^)]*[)] differs from [^:]*[.]png: 1 pixels differ")
