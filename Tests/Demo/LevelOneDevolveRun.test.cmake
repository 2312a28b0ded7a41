# Bramble Wood's R5 from a development start with the hero in his third form: the devolve key drops
# him a form with his effects component's burst ring round him.
add_test(NAME LevelOneDevolveRun
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/level-1-devolve.json
          -DSLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/level-1-r5.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/LevelOneDevolveRun
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckLevelOneDevolveRun.cmake)
set_tests_properties(LevelOneDevolveRun PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
