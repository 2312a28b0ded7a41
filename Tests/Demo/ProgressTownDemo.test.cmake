# The game bundle's town "Town" played from a save slot: walking out of its last room saves the
# slot with the town's pixels and goes to the map; an unreadable slot is reported, played fresh and
# left as it was.
add_test(NAME ProgressTownDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/leave-town.json
          -DSLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/town.json
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ProgressTownDemo -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckProgressTownDemo.cmake)
set_tests_properties(ProgressTownDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
