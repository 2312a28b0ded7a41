# The game bundle's chest run played twice in exact frame steps: both runs print the same log
# and take the same screenshot, whatever the clock and the machine's load.
add_test(NAME SteppedRunRepeats
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/chest.json
          -DSLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/forest.json
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/SteppedRunRepeats
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckSteppedRunRepeats.cmake)
set_tests_properties(SteppedRunRepeats PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 300)
