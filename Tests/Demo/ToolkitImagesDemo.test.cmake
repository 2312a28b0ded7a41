# The toolkit bundle's atlas sprites (a sliced button, a heart, a coin's frame animation) drawn
# from its atlas in one batch.
add_test(NAME ToolkitImagesDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Toolkit
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ToolkitImagesDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckToolkitImagesDemo.cmake)
set_tests_properties(ToolkitImagesDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
