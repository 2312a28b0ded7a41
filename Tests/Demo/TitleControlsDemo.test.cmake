# The game bundle's title controls under scripted fingers and typing: a popup list's drop-down, a
# toggle switched off and a user-name field submitted, each saved in the preferences.
add_test(NAME TitleControlsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DOPEN_FEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/titleControlsOpen.json
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/titleControls.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/TitleControlsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckTitleControlsDemo.cmake)
set_tests_properties(TitleControlsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 250)
