# The UI demo bundle driven by taps: the interactive canvas's click, scroll, end of editing and
# the held button's pressed colour, with the earlier canvases' pixels.
add_test(NAME UIInteractionDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/UI
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/UI/Input/taps.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/UIInteractionDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckUIInteractionDemo.cmake)
set_tests_properties(UIInteractionDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
