# The game bundle's enemy room: the hero's two shots hit the beetle, the second kills it, and it
# comes back 3.5 s of game time after its death completes.
add_test(NAME EnemyDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/EnemyDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckEnemyDemo.cmake)
set_tests_properties(EnemyDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
