# The navigation demo bundle: the agents where the crowd and the carved hole put them, and their pixels.
add_test(NAME NavigationDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Navigation
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/NavigationDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckNavigationDemo.cmake)
set_tests_properties(NavigationDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
