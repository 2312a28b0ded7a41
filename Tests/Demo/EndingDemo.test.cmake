# The game's second level from a save slot: the hero crosses the marsh, beats the Frawg, the
# closing picture story plays its pages and the title comes back.
add_test(NAME EndingDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/ending.json
          -DSLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/level-2-start.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/EndingDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckEndingDemo.cmake)
set_tests_properties(EndingDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
