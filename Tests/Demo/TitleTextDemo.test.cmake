# The game bundle's title: a localized label in the title atlas's bitmap font, its flag symbol,
# and the language switched during the run and kept in the preferences.
add_test(NAME TitleTextDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/TitleTextDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckTitleTextDemo.cmake)
set_tests_properties(TitleTextDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
