# The particles demo bundle: the fountain's bursts on its disc and the logger's stop and clear;
# particles, a line, a trail and a text mesh drawn by the camera.
add_test(NAME ParticlesDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Particles
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ParticlesDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckParticlesDemo.cmake)
set_tests_properties(ParticlesDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
