# The game's replays: each Assets/Demos/Game/replays/<name>.json is the CTest "Replay.<name>", a run
# of the game bundle driven by the file's feed and checked by its "checks" (CheckReplay.cmake says
# what they hold). A replay that starts "after" another needs that one's run first.
file(GLOB GAME_REPLAYS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Assets/Demos/Game/replays/*.json)
foreach(replay ${GAME_REPLAYS})
  get_filename_component(replay_name ${replay} NAME_WE)
  add_test(NAME Replay.${replay_name}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
            -DREPLAY=${replay} -DIMAGE_COMPARE=$<TARGET_FILE:image_compare>
            -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/Replays -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckReplay.cmake)
  set_tests_properties(Replay.${replay_name} PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 300
                       FIXTURES_SETUP Replay.${replay_name})
  file(READ ${replay} replay_text)
  string(JSON replay_after ERROR_VARIABLE replay_no_after GET "${replay_text}" checks after)
  if(NOT replay_no_after)
    set_tests_properties(Replay.${replay_name} PROPERTIES FIXTURES_REQUIRED Replay.${replay_after})
  endif()
endforeach()
