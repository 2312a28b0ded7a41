# The game bundle's first forest level "Forest 1-1" started by the gameplay presenter from a save
# slot: the hero opens the meadow's chest and picks up all twelve of its pixels, the same way on two runs.
add_test(NAME LevelChestDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/chest.json
          -DSLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/forest.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/LevelChestDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckLevelChestDemo.cmake)
set_tests_properties(LevelChestDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
