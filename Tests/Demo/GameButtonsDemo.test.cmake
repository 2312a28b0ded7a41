# The game bundle's gameplay scene read through the game's buttons: a key, a finger on the
# on-screen stick and a controller, each logged as it changes; the camera's 16:9 letterbox.
add_test(NAME GameButtonsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/buttons.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/GameButtonsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckGameButtonsDemo.cmake)
set_tests_properties(GameButtonsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
