# The game bundle's title buttons under scripted fingers: their tints and scale, and a click list
# that plays a tween on another widget.
add_test(NAME TitleButtonsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/titleButtons.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/TitleButtonsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckTitleButtonsDemo.cmake)
set_tests_properties(TitleButtonsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
