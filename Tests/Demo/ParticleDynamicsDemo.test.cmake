# The particles demo bundle's dynamics: a system simulated ahead and paused, a death child's
# burst, a world collision heard on both sides and a time too large to simulate.
add_test(NAME ParticleDynamicsDemo
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Particles
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/ParticleDynamicsDemo
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckParticleDynamicsDemo.cmake)
set_tests_properties(ParticleDynamicsDemo PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
