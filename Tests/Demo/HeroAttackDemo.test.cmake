# The game bundle's hero-attack room: the hero's sword (the weapon collider of his attack clip)
# hits a beetle brow twice and kills it; a swing out of reach hurts nothing; a beetle walking into
# the hero without a swing hurts him once.
add_test(NAME HeroAttackDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/hero-attack.json
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/HeroAttackDemo -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckHeroAttackDemo.cmake)
set_tests_properties(HeroAttackDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
