# The pause menu in the game bundle's test level "PauseMenu" and in the forest's first level: Escape
# opens it through the GUI presenter on the gameplay scene's interface camera, and Escape again, the
# keyboard's Cancel, closes it.
add_test(NAME PauseMenuDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare>
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/pause.json
          -DFOREST_FEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/pauseForest.json
          -DSLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/forest.json
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/PauseMenuDemo -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckPauseMenuDemo.cmake)
set_tests_properties(PauseMenuDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
