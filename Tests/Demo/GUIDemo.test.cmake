# The GUI demo bundle: a script's OnGUI controls clicked by the scripted fingers, their log lines
# and pixels, and a cube's mouse messages.
add_test(NAME GUIDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/GUI
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/GUI/Input/clicks.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/GUIDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckGUIDemo.cmake)
set_tests_properties(GUIDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
