# The toolkit bundle: a localized label in its atlas's bitmap font, its flag symbol, and the
# language switched during the run and kept in the preferences.
add_test(NAME ToolkitTextDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Toolkit
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ToolkitTextDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckToolkitTextDemo.cmake)
set_tests_properties(ToolkitTextDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
