# The Metal demo bundle with and without --metal: the same clear colour from both devices.
add_test(NAME MetalDemoRun
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/metal
          -DOUT=${CMAKE_CURRENT_BINARY_DIR}/MetalDemoRun -DIMAGE_COMPARE=$<TARGET_FILE:image_compare>
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckMetalDemoRun.cmake)
set_tests_properties(MetalDemoRun PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 240)
