# The game bundle's front end over save slot 1 in use: the file menu opened from the title, a new
# game started in the empty slot 0 through the intro cinema, the attract cinema after the idle
# start screen, and Escape quitting from the start screen.
add_test(NAME FrontEndDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DINPUT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input
          -DSLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/frontend.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/FrontEndDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckFrontEndDemo.cmake)
set_tests_properties(FrontEndDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 300)
