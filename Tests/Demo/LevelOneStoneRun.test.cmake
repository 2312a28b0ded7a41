# Bramble Wood's last two rooms, R5 and R6, from a development start at R5's left edge with the hero
# in his third form: the push block, the step, the toggle plate and its door, the truffle pig, the
# moving platform, the villager and the exit warp; and a second run showing the step needs the block.
add_test(NAME LevelOneStoneRun
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/level-1-r5.json
          -DSTEP_FEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/level-1-r5-step.json
          -DSLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/level-1-r5.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/LevelOneStoneRun
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckLevelOneStoneRun.cmake)
# 1,020 frames at 640x360, started among the long runs (Replays.test.cmake weighs the runs' costs).
set_tests_properties(LevelOneStoneRun PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200 COST 540)
