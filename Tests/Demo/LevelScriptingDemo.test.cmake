# The forest's first level told by its "Villager" machine: walking into R2 starts the villager's
# two lines, then the gift of five pixels crosses the 1000-coin mark, a key is kept for good, the
# slot is saved (half of the game's villagers are already found: its achievement is reported) and
# a ghost fades in beside the room.
add_test(NAME LevelScriptingDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/villager.json
          -DSLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/scripted.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/LevelScriptingDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckLevelScriptingDemo.cmake)
set_tests_properties(LevelScriptingDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
