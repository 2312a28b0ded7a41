# The game bundle's gameplay scene on its test level "Crate": a box body walked into a wall.
add_test(NAME BodyWalkerDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/clock.json
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/BodyWalkerDemo -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckBodyWalkerDemo.cmake)
set_tests_properties(BodyWalkerDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
