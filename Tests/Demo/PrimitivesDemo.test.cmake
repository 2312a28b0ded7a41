# The primitives demo bundle: a cube and a quad made by script show their built-in meshes.
add_test(NAME PrimitivesDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Primitives
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/PrimitivesDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckPrimitivesDemo.cmake)
set_tests_properties(PrimitivesDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
