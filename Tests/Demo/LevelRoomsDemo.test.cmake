# The game bundle's test level "Rooms": the hero walks right from the meadow's rooms into the cave's,
# the room changes, pauses and music logged, the camera on the cave room's centre, the cave's backdrop
# behind it under the darkness, a lamp's hole at the bottom.
add_test(NAME LevelRoomsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/rooms.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/LevelRoomsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckLevelRoomsDemo.cmake)
set_tests_properties(LevelRoomsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
