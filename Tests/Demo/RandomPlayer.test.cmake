# The random player (Tools/RandomPlayer): after a new game's opening, a few thousand frames of
# random presses and holds of the game's keys from a fixed seed, through the scripted input feed,
# so a failure repeats. Each seed is the CTest "RandomPlayer.<seed>"; it fails on a script
# exception, a crash, a hang or resident memory growing by more than 128 MB. These seeds reach the
# world map and Bramble Wood's first rooms; 1 and 7 once raised script exceptions there (the map's
# options menu clicked by keys, a confirm in Meadow R2). It reads no pixel, so no frame is drawn
# (--draw-shots-only). scripts/soak runs longer ones by hand.
foreach(seed IN ITEMS 1 3 7 10 22)
  add_test(NAME RandomPlayer.${seed}
    COMMAND $<TARGET_FILE:random_player> --program $<TARGET_FILE:brambleton> --bundle ${CMAKE_BINARY_DIR}/Demos/Game
            --out ${CMAKE_CURRENT_BINARY_DIR}/RandomPlayer/${seed} --seed ${seed} --frames 4000 --timeout 280
            --draw-shots-only)
  # Among the longer program checks: started early (Replays.test.cmake weighs the runs' costs by frames).
  set_tests_properties(RandomPlayer.${seed} PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 300 COST 400)
endforeach()
