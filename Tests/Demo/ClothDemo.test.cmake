# The cloth demo bundle: flat at the first frame, hanging from its box after 300.
add_test(NAME ClothDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Cloth
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ClothDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckClothDemo.cmake)
set_tests_properties(ClothDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
