# A bone character whose clip switches its head's cell: the head shows the new cell, the body stays.
add_test(NAME BoneCellTrigger
  COMMAND ${CMAKE_COMMAND} -DBUILDER=$<TARGET_FILE:demo_data_builder> -DPROGRAM=$<TARGET_FILE:brambleton>
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/Demo/BoneCellTrigger
          -DBUNDLE=${CMAKE_CURRENT_BINARY_DIR}/BoneCellTrigger
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckBoneCellTrigger.cmake)
set_tests_properties(BoneCellTrigger PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
