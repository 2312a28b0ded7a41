# The 2D physics demo bundle: the bodies' contacts in order, the probe's ray, the bodies at rest.
add_test(NAME Physics2DDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Physics2D
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/Physics2DDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckPhysics2DDemo.cmake)
set_tests_properties(Physics2DDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
