# The program's start on a machine without a sound device: one line says the sound is off, and
# the sound library says nothing.
add_test(NAME QuietStart
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/EngineTour
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/QuietStart -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckQuietStart.cmake)
set_tests_properties(QuietStart PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
