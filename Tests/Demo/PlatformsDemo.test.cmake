# The game bundle's gameplay scene on its test level "Platforms": the hero rides a lift and pushes a
# block onto a pressure plate.
add_test(NAME PlatformsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/clock.json
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/PlatformsDemo -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckPlatformsDemo.cmake)
set_tests_properties(PlatformsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
