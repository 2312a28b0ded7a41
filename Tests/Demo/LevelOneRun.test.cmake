# Level 1 of the game's world, "Bramble Wood", started by the gameplay presenter from a save slot at
# its start: the hero crosses its first five rooms, each room change logged, the first three seen on
# screen, up R3's cliff by wall jumps and a ledge, and through R4's pool, lifted by its bubble vent;
# a second run beats the bit beetle at R2's end and grows to his second form.
add_test(NAME LevelOneRun
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/level-1.json
          -DFORMS_FEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/level-1-forms.json
          -DSLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/level-1-start.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/LevelOneRun
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckLevelOneRun.cmake)
# 1,580 frames at 640x360, started among the long runs (Replays.test.cmake weighs the runs' costs).
set_tests_properties(LevelOneRun PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200 COST 840)
