# The state-action demo bundle: stored machines counting, routing an event, tweening, falling onto a
# floor, casting a ray, playing a legacy clip and a tone, fading in, drawing a texture, a button
# tapped by the scripted finger and a script method called by name.
add_test(NAME StateActionsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/StateActions
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/StateActions/Input/tap.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/StateActionsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckStateActionsDemo.cmake)
set_tests_properties(StateActionsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
