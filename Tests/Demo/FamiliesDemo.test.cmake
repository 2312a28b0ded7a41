# The game bundle's enemy-families room: the skeleton guard sees the hero and raises its row of
# fire pillars along its ledge, stopping at the gap; the Stekelon below starts once; the placed
# family prefabs reach their states.
add_test(NAME FamiliesDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/FamiliesDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckFamiliesDemo.cmake)
set_tests_properties(FamiliesDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
