# The game bundle's level objects' room: a platform carries the hero; a push block falls onto a
# plate whose id passes the gate, whose "ALL" switches the spawner on: a marker after its delay,
# then one per interval of game time.
add_test(NAME LevelObjectsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare>
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/level-objects.json
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/LevelObjectsDemo -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckLevelObjectsDemo.cmake)
set_tests_properties(LevelObjectsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
