# The game bundle's hero-actions room: the hero's movement machine from the bundle's data idles,
# jumps its standing height under a held Jump, falls back to Idle, walks under Right and stops.
add_test(NAME HeroActionsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/hero.json
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/HeroActionsDemo -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckHeroActionsDemo.cmake)
set_tests_properties(HeroActionsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
