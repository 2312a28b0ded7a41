# The terrain demo bundle: its asset loads with the level, nothing is logged, and the dump of the
# file holding it lists the asset's fields in their stored order.
add_test(NAME TerrainDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DDUMP=$<TARGET_FILE:serialized_dump>
          -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Terrain -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckTerrainDemo.cmake)
set_tests_properties(TerrainDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
