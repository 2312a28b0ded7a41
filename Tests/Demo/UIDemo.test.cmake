# The UI demo bundle: overlay, masked, faded and world-canvas quads and the canvas probe's lines.
add_test(NAME UIDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/UI
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/UIDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckUIDemo.cmake)
set_tests_properties(UIDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
