# The demo's sprites: the animated sprite's log and the room's tiles in a 320x240 screenshot.
add_test(NAME SpriteDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/EngineTour
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/SpriteDemo -DIMAGE_COMPARE=$<TARGET_FILE:image_compare>
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckSpriteDemo.cmake)
set_tests_properties(SpriteDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
