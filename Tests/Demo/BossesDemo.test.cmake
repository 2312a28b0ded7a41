# The game bundle's boss arenas: the cave boss's and the lava boss's prefabs, copied into the test
# level, run their machines once through; the cave boss darkens the room.
add_test(NAME BossesDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/BossesDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckBossesDemo.cmake)
set_tests_properties(BossesDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
