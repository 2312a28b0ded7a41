# The game's replays: each Assets/Demos/Game/replays/<name>.json is the CTest "Replay.<name>", a run
# of the game bundle driven by the file's feed and checked by its "checks" (CheckReplay.cmake says
# what they hold). A replay that starts "after" another needs that one's run first. Each of its
# "sizes", and the default size 1334x750 for every replay with screenshots, is one more CTest,
# "Replay.<name>@WxH", so the runs at more sizes go side by side.
file(GLOB GAME_REPLAYS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Assets/Demos/Game/replays/*.json)
# The CTests are read from the files, so a changed replay configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GAME_REPLAYS})
foreach(replay ${GAME_REPLAYS})
  get_filename_component(replay_name ${replay} NAME_WE)
  file(READ ${replay} replay_text)
  string(JSON replay_after ERROR_VARIABLE replay_no_after GET "${replay_text}" checks after)
  string(JSON replay_size ERROR_VARIABLE replay_no_size GET "${replay_text}" checks size)
  if(replay_no_size)
    set(replay_size 320x240)
  endif()
  set(replay_sizes)
  string(JSON replay_size_count ERROR_VARIABLE replay_no_sizes LENGTH "${replay_text}" checks sizes)
  if(NOT replay_no_sizes AND replay_size_count GREATER 0)
    math(EXPR replay_last "${replay_size_count} - 1")
    foreach(i RANGE ${replay_last})
      string(JSON replay_extra MEMBER "${replay_text}" checks sizes ${i})
      list(APPEND replay_sizes ${replay_extra})
    endforeach()
  endif()
  string(JSON replay_shots ERROR_VARIABLE replay_no_shots GET "${replay_text}" checks screenshots)
  string(JSON replay_pixel_shots ERROR_VARIABLE replay_no_pixel_shots GET "${replay_text}" checks pixelShots)
  if((NOT replay_no_shots OR NOT replay_no_pixel_shots) AND NOT replay_size STREQUAL "1334x750")
    list(APPEND replay_sizes 1334x750)
  endif()
  list(REMOVE_DUPLICATES replay_sizes)
  list(REMOVE_ITEM replay_sizes ${replay_size})

  string(JSON replay_frames ERROR_VARIABLE replay_no_frames GET "${replay_text}" checks frames)
  if(replay_no_frames)
    set(replay_frames 10)
  endif()

  foreach(size IN ITEMS "" ${replay_sizes})
    set(test_name Replay.${replay_name})
    set(size_switch)
    set(run_frames ${replay_frames})
    if(NOT size STREQUAL "")
      set(test_name Replay.${replay_name}@${size})
      set(size_switch -DSIZE=${size})
      # A size that takes another's checks runs as many frames.
      set(size_checks ${size})
      string(JSON size_type ERROR_VARIABLE size_no_checks TYPE "${replay_text}" checks sizes ${size})
      if(size_type STREQUAL "STRING")
        string(JSON size_checks GET "${replay_text}" checks sizes ${size})
      endif()
      string(JSON size_frames ERROR_VARIABLE size_no_frames GET "${replay_text}" checks sizes ${size_checks} frames)
      if(NOT size_no_frames)
        set(run_frames ${size_frames})
      endif()
    endif()
    add_test(NAME ${test_name}
      COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
              -DREPLAY=${replay} -DIMAGE_COMPARE=$<TARGET_FILE:image_compare> ${size_switch}
              -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/Replays -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckReplay.cmake)
    # The longest runs start first (CTest starts tests in falling COST), so two cores do not end on
    # one long run alone: a run's frames, about a millisecond each whatever the picture's size, as
    # only the screenshots' frames are drawn.
    math(EXPR run_cost "${run_frames} / 10")
    set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 300 COST ${run_cost})
    if(size STREQUAL "")
      set_tests_properties(${test_name} PROPERTIES FIXTURES_SETUP Replay.${replay_name})
    endif()
    if(NOT replay_no_after)
      set_tests_properties(${test_name} PROPERTIES FIXTURES_REQUIRED Replay.${replay_after})
    endif()
  endforeach()
endforeach()
