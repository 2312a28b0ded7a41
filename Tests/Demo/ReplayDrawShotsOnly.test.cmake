# A replay whose frames not written as screenshots are not drawn, the way every replay's CTest runs,
# prints the same log and leaves the same save and screenshots as the run that draws every frame.
# new-game: the title, the file select, a new slot saved and the first level loaded.
add_test(NAME ReplayDrawShotsOnly
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DREPLAY=${PROJECT_SOURCE_DIR}/Assets/Demos/Game/replays/new-game.json
          -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/Replays
          -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckReplayDrawShotsOnly.cmake)
set_tests_properties(ReplayDrawShotsOnly PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 300)
