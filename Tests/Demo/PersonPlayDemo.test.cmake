# The game bundle played by a person's hands rather than the keyboard: a controller alone opens
# the title's file menu and moves between its slots, and the mouse on the on-screen gamepad's jump
# button makes the hero jump and clicks the pause menu's Resume, and Return says a dialogue's lines
# without pausing.
add_test(NAME PersonPlayDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DINPUT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input
          -DSLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/frontend.json
          -DSCRIPTED_SLOT=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Saves/scripted.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/PersonPlayDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckPersonPlayDemo.cmake)
set_tests_properties(PersonPlayDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 300)
