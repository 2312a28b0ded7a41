# The demo driven by the sample input feed, twice with exact frame steps: the input logger's lines in
# frame order, the same log and byte-equal screenshots; and feeds that do not read end it with status 2.
foreach(mode run faults)
  set(name InputFeedRun)
  if(mode STREQUAL "faults")
    set(name InputFeedFaults)
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/EngineTour
            -DFEED=${PROJECT_SOURCE_DIR}/Assets/Demos/EngineTour/input/sample.json -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/${name}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckInputFeed.cmake)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 150)
endforeach()
