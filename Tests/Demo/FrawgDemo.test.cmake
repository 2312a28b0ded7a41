# The game bundle's Frawg room: three hops across the jump area, a wait, then the ending cinema.
add_test(NAME FrawgDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/FrawgDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckFrawgDemo.cmake)
set_tests_properties(FrawgDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
