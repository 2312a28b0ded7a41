# The toolkit bundle under the scripted fingers and keys: the event camera's messages to the
# start button over its backdrop, and the callback list its click runs.
add_test(NAME ToolkitEventsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Toolkit
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Toolkit/Input/events.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ToolkitEventsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckToolkitEventsDemo.cmake)
set_tests_properties(ToolkitEventsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
