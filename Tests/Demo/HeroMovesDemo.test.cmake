# The game bundle's hero-moves room: the hero walks to a push block, pushes it, jumps back to a wall
# he clings to and lets go of it with Down a frame after entering the slide.
add_test(NAME HeroMovesDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/hero-moves.json -DIMAGE_COMPARE=$<TARGET_FILE:image_compare>
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/HeroMovesDemo -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckHeroMovesDemo.cmake)
set_tests_properties(HeroMovesDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
