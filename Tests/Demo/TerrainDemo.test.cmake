# The terrain demo bundle: the terrain drawn from above (splat layers, a mesh tree, a billboard),
# the probe's height, ray hit and active terrains in the log, nothing else logged, and the dump
# of the file holding the asset listing its fields in their stored order.
add_test(NAME TerrainDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DDUMP=$<TARGET_FILE:serialized_dump>
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/TerrainDemo
          -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Terrain -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckTerrainDemo.cmake)
set_tests_properties(TerrainDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
