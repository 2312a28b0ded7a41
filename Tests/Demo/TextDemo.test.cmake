# The text demo: a dynamic font's glyph request, its log line and the font texture on screen.
add_test(NAME TextDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Text
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/TextDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckTextDemo.cmake)
set_tests_properties(TextDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
