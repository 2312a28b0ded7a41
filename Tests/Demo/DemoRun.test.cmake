# The program on the demo data: start-up, eighty frames of the demo script, shut-down, in order,
# no log entry outside the allow-list, the last frame as the golden image. The run is kept in
# DemoRun/ and the check's own tests re-check it with an injected error or a changed pixel.
set(DEMO_RUN_CHECK
  ${CMAKE_COMMAND} -DRECORDING=${CMAKE_CURRENT_BINARY_DIR}/DemoRun
  -DGOLDEN=${PROJECT_SOURCE_DIR}/Assets/Demos/EngineTour/golden-screenshot.png -DIMAGE_COMPARE=$<TARGET_FILE:image_compare>)
add_test(NAME DemoRun
  COMMAND ${DEMO_RUN_CHECK} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/EngineTour
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckDemoRun.cmake)
set_tests_properties(DemoRun PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 180
  FIXTURES_SETUP DemoRunRecording)
add_test(NAME DemoRunFailsOnStartupError
  COMMAND ${DEMO_RUN_CHECK} -DREPLAY=ON "-DINJECT_ENTRY=Unable to find type [RevazErevav.dll]RevazErevav.Vector3"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckDemoRun.cmake)
add_test(NAME DemoRunFailsOnChangedPixel
  COMMAND ${DEMO_RUN_CHECK} -DREPLAY=ON -DCHANGE_PIXEL=ON -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckDemoRun.cmake)
# Each passes only when the check fails for its own reason.
set_tests_properties(DemoRunFailsOnStartupError PROPERTIES FIXTURES_REQUIRED DemoRunRecording
  PASS_REGULAR_EXPRESSION "allowed missing-subsystem lookup.*RevazErevav[.]Vector3")
set_tests_properties(DemoRunFailsOnChangedPixel PROPERTIES FIXTURES_REQUIRED DemoRunRecording
  PASS_REGULAR_EXPRESSION "the screenshot differs from the golden image: 1 pixels differ by more than 1")
