# The program on written data holding a shader that does not parse: its warning comes once.
add_test(NAME BrokenShaderBundle
  COMMAND ${CMAKE_COMMAND} -DBUILDER=$<TARGET_FILE:demo_data_builder> -DPROGRAM=$<TARGET_FILE:brambleton>
          -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/Demo/BrokenShader -DBUNDLE=${CMAKE_CURRENT_BINARY_DIR}/BrokenShaderBundle
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckBrokenShaderWarning.cmake)
set_tests_properties(BrokenShaderBundle PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 120)
