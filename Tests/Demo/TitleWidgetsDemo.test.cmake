# The game bundle's title: widgets of one material merged into one draw call, a soft-clipped panel
# drawn in the next queue, the panel probe's lines and the pixels.
add_test(NAME TitleWidgetsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/title.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/TitleWidgetsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckTitleWidgetsDemo.cmake)
set_tests_properties(TitleWidgetsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
