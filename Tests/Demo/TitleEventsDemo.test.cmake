# The game bundle's title under the scripted fingers and keys: the event camera's messages to the
# start button over its backdrop, and the callback list its click runs.
add_test(NAME TitleEventsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/titleEvents.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/TitleEventsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckTitleEventsDemo.cmake)
set_tests_properties(TitleEventsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
