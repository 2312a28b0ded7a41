# The game bundle's bosses room: each boss's machine runs from the scene data; the slime boss
# releases its three spores at its attack clip's trigger and asks for no more.
add_test(NAME BossesDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/BossesDemo -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckBossesDemo.cmake)
set_tests_properties(BossesDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
