# The game bundle through the title into its world map over slot 1, whose town is completed: the
# road to forest 1 is built, the avatar walks onto it and the map idles there; the machine's lines
# and the pixels.
add_test(NAME MapDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/map.json
          -DSLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/town-completed.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/MapDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckMapDemo.cmake)
set_tests_properties(MapDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
