# The toolkit bundle: widgets of one material merged into one draw call, a soft-clipped panel
# drawn in the next queue, the panel probe's lines and the pixels.
add_test(NAME ToolkitWidgetsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Toolkit
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ToolkitWidgetsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckToolkitWidgetsDemo.cmake)
set_tests_properties(ToolkitWidgetsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
