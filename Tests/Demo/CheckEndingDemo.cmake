# The game bundle started in its gameplay scene (fresh preferences name it) with slot 0 copied from
# the level-2 slot (current level "Forest 1-2", level 1 completed). The preference that sends a
# picture story on into the first level is 0, as after a new game: the closing story must still end
# at the title. The feed walks the hero through the marsh's rooms R1 and R2 (40 x 18 each) into the
# Frawg's arena R3 (40 x 18 at (80, 0), the Frawg placed at (84, 1.5) with five health), where:
# - the Frawg crosses to the far wall in three hops at speed 6 (phase 1), its tongue misses the
#   hero and it lies stunned; the hero lands on it and bounces three times (5 -> 2 health);
# - at two fifths of its health it crosses back in four lower hops at speed 7 (phase 2); the hero
#   walks into it as it lands and is hurt once (3 -> 2 hearts); its tongue misses again, and two
#   more bounces kill it: its death clip, then the ending cinema;
# - "cinema_end" fades its three picture cards in turn, 3 s each, their localized captions on them, and
#   forced back to the title it asks for the title, whose welcome label logs its text.
# The same fight with Escape (Cancel) at frame 1250, while the first card is on show, skips the
# story: the first card fades out and the title comes back without the other two.
# At 640x360 the camera at the arena's left limit (x 95.5, 20 pixels a unit) shows at frame 1040
# the stunned Frawg: its body's green, its hurt face's open mouth, the tongue's strand running down
# from it and the tongue's tip on the floor; at frame 850, hopping back in phase 2, the Frawg's
# airborne cell (legs stretched, the camera's blue between them) with the tongue's tip back at its
# mouth, none left where the stun laid it; at frame 1350 the second card (the lanterns)
# fills the picture between the black bars: its night sky, its first lantern with the glow around
# it and a villager's coat on the road (all but opaque).
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<ending.json> -DSLOT=<level-2-start.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckEndingDemo.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})

# One run of `frames` frames from the slot on the feed `feed`; sets `run_output`.
function(run_ending name feed frames)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json
       "{\"DevStartScene\": \"gameplay\", \"_showCinematicDueToStartScreenIdle\": 0}\n")
  configure_file(${SLOT} ${data}/brambleton/Documents/save0.txt COPYONLY)
  set(ENV{XDG_DATA_HOME} ${data})
  set(screenshot ${OUTPUT}/${name}.png)
  file(REMOVE ${screenshot})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --frames ${frames} --frame-time 0.0333333
                          --input ${feed} --size 640x360 --screenshot ${screenshot}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
  file(WRITE ${OUTPUT}/${name}.txt "${output}")
  if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
    message(FATAL_ERROR "the ending run ${name} did not run (status ${status}):\n${output}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
endfunction()

# The whole road, in this order, to the title; the run ends with status 0 at the feed's end.
run_ending(whole ${FEED} 1650)
set(phase1 "jumpdistance: [0-9.]+ speed is 6 ")
set(phase2 "jumpdistance: [0-9.]+ speed is 7 ")
set(bounce "EnemyHitEvent Frawg")
expect_in_order("the ending run" "${run_output}"
  "GameplayScenePresenter is in normal mode. Going to load scene Forest1_2"
  "Room: Marsh/S1/R1" "Room: Marsh/S1/R2" "Room: Marsh/S1/R3"
  "${phase1}" "${phase1}" "${phase1}" "FrawgBoss: Attack" "FrawgBoss: Stun" "${bounce}" "${bounce}" "${bounce}"
  "${phase2}" "Tobbin health 3 -> 2" "${phase2}" "${phase2}" "${phase2}" "FrawgBoss: Attack" "FrawgBoss: Stun"
  "${bounce}" "${bounce}" "FrawgBoss: Death" "TobbinKilledEnemyEvent Frawg" "EnemyDiedEvent Frawg"
  "FrawgBoss: Ending" "Place: Place\\(cinema_end, 6\\)" "The ending cinema is shown."
  "Card CardGold shown" "Card CardPond shown" "Card CardHome shown" "Place: Place\\(title, 1\\)" "UI Title ")
foreach(caption "UI EndingCaption1 The Frawg sinks back into the marsh."
                "UI EndingCaption2 The villagers light lanterns along the road."
                "UI EndingCaption3 Tobbin walks home to Brambleton. The end.")
  expect_in_order("the ending run" "${run_output}" "${caption}")
endforeach()
# Five bounces and one hurt in all: the fight holds no other hit.
string(REGEX MATCHALL "${bounce}" bounces "${run_output}")
string(REGEX MATCHALL "Tobbin health" hurts "${run_output}")
list(LENGTH bounces bounce_count)
list(LENGTH hurts hurt_count)
if(NOT bounce_count EQUAL 5 OR NOT hurt_count EQUAL 1)
  message(FATAL_ERROR "the ending run hit the Frawg ${bounce_count} times and hurt the hero ${hurt_count} times:\n${run_output}")
endif()
expect_absent("the ending run" "${run_output}" "Exception" "Place: Place(gameplay, 3)")

run_ending(stunned ${FEED} 1040)
expect_pixels("the ending run at frame 1040" ${IMAGE_COMPARE} ${OUTPUT}/stunned.png
  "70 320 60 150 70 255" "87 320 110 30 50 255" "99 325 230 80 120 255" "116 337 230 80 120 255"
  "300 350 127 114 89 255")
run_ending(hopping ${FEED} 850)
expect_pixels("the ending run at frame 850" ${IMAGE_COMPARE} ${OUTPUT}/hopping.png
  "280 300 60 150 70 255" "285 318 0 0 255 255" "296 300 230 80 120 255" "321 321 0 0 255 255")
run_ending(page ${FEED} 1350)
expect_pixels("the ending run at frame 1350" ${IMAGE_COMPARE} ${OUTPUT}/page.png
  "121 148 254 219 80 254" "300 80 20 25 70 254" "98 153 75 65 85 254"
  "186 290 120 80 199 254" "20 180 0 0 0 255")

# The player skips the story: its feed is the fight's with Cancel added once the first card shows.
file(READ ${FEED} feed_text)
string(REGEX REPLACE "\n  \\]\n}" ",\n    {\"frame\": 1250, \"key\": \"escape\", \"action\": \"down\"},\n    {\"frame\": 1254, \"key\": \"escape\", \"action\": \"up\"}\n  ]\n}"
       skip_text "${feed_text}")
if(skip_text STREQUAL feed_text)
  message(FATAL_ERROR "the ending feed ${FEED} does not end its events as expected")
endif()
file(WRITE ${OUTPUT}/skip.json "${skip_text}")
run_ending(skip ${OUTPUT}/skip.json 1400)
expect_in_order("the skipping run" "${run_output}" "Place: Place\\(cinema_end, 6\\)" "Card CardGold shown"
  "Place: Place\\(title, 1\\)" "UI Title ")
expect_absent("the skipping run" "${run_output}" "Card CardPond shown" "Card CardHome shown")
