# The game bundle's title: its atlas sprites (a sliced button, a heart, a coin's frame animation)
# drawn from the title atlas in one batch.
add_test(NAME TitleImagesDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/title.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/TitleImagesDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckTitleImagesDemo.cmake)
set_tests_properties(TitleImagesDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
