# The toolkit bundle under a scripted finger dragging its strip of cells to the left: the scroll
# view's rest, its clip offset and bar, and the pixels.
add_test(NAME ToolkitScrollDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Toolkit
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Toolkit/Input/scroll.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ToolkitScrollDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckToolkitScrollDemo.cmake)
set_tests_properties(ToolkitScrollDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
