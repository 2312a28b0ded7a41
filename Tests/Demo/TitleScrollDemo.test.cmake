# The game bundle's title under a scripted finger dragging its strip of cells to the left: the scroll
# view's rest, its clip offset and bar, and the pixels.
add_test(NAME TitleScrollDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/titleScroll.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/TitleScrollDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckTitleScrollDemo.cmake)
set_tests_properties(TitleScrollDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
