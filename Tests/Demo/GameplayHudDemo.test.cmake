# The gameplay HUD of the game bundle's start-up scene over the first level of a new game: three
# full hearts, the coin count and the pause button along the top of the screen.
add_test(NAME GameplayHudDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/frontEndNewGame.json
          -DSLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/frontend.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/GameplayHudDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckGameplayHudDemo.cmake)
set_tests_properties(GameplayHudDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
