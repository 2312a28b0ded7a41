# The bone character demo bundle: the character's red head, its body green from frame 5.
add_test(NAME BoneCharacterDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/BoneCharacter
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/BoneCharacterDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckBoneCharacterDemo.cmake)
set_tests_properties(BoneCharacterDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
