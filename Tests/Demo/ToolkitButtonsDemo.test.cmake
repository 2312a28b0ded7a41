# The toolkit bundle's buttons under scripted fingers: their tints and scale, and a click list
# that plays a tween on another widget.
add_test(NAME ToolkitButtonsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Toolkit
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Toolkit/Input/buttons.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ToolkitButtonsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckToolkitButtonsDemo.cmake)
set_tests_properties(ToolkitButtonsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
