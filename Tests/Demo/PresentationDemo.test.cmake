# The game bundle's gameplay scene with the test level "Imp": a bone character's one-second clip
# played through the animation facade, a resource sound played twice through the game's audio
# manager, and a full-screen black scrim fading out.
add_test(NAME PresentationDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/Input/clock.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/PresentationDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckPresentationDemo.cmake)
set_tests_properties(PresentationDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
