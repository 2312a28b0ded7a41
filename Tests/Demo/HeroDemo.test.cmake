# The game bundle's hero room: the hero under thorns loses a health point every 1.5 s of game time
# and dies once; a level up that does not fit under the ceiling is refused; the green form shows.
add_test(NAME HeroDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/HeroDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckHeroDemo.cmake)
set_tests_properties(HeroDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
