# The game bundle's test level "Tally": the level's end starts the tally machine from the scene
# data, which runs its states to the wait for Ok and ends when the feed presses return.
add_test(NAME TallyDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/tally.json
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/TallyDemo -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckTallyDemo.cmake)
set_tests_properties(TallyDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
