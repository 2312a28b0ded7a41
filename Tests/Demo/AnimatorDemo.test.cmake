# The animator demo bundle: the box a script's manual Animator updates carry from left to right.
add_test(NAME AnimatorDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Animator
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/AnimatorDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckAnimatorDemo.cmake)
set_tests_properties(AnimatorDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
