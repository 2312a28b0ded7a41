# The state-action demo bundle: two stored machines counting, formatting and routing an event.
add_test(NAME StateActionsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/StateActions
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/StateActionsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckStateActionsDemo.cmake)
set_tests_properties(StateActionsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
