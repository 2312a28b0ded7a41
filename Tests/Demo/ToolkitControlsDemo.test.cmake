# The toolkit bundle's controls under scripted fingers and typing: a popup list's drop-down, a
# toggle switched off and a user-name field submitted, each saved in the preferences.
add_test(NAME ToolkitControlsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Toolkit
          -DOPEN_FEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Toolkit/Input/controlsOpen.json
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Toolkit/Input/controls.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ToolkitControlsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckToolkitControlsDemo.cmake)
set_tests_properties(ToolkitControlsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 250)
