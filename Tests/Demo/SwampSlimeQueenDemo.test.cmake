# The game bundle's room of the swamp boss, the slime boss and the dark queen: each boss's machine
# runs from the scene data; the slime boss releases its three spores at its attack clip's trigger
# and asks for no more.
add_test(NAME SwampSlimeQueenDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/SwampSlimeQueenDemo -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckSwampSlimeQueenDemo.cmake)
set_tests_properties(SwampSlimeQueenDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
