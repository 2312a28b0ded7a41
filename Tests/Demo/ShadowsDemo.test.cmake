# The shadows demo bundle's three pixels: a hard shadow, the lit plane and the lit cube top.
add_test(NAME ShadowsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Shadows
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ShadowsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckShadowsDemo.cmake)
set_tests_properties(ShadowsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
