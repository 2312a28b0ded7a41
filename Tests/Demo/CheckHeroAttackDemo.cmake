# The game bundle started in its gameplay scene at the test level "TestHeroAttack" (fresh
# preferences name the scene and the level): a 16-wide floor whose top is at y 0, the hero placed
# at (4, 0.5) in his first form, and a copy of the bundle's beetle brow (2 health) walking right
# from (-2, 0.31). `FamiliesStarter` binds the hero, places the beetle and logs its states;
# `BossFightLog` logs the enemies' bus events and any change of the hero's health. The feed (1/30 s
# frames) turns the hero left, swings at frame 54 (the beetle still out of reach), then at 76 and
# 87 as the beetle walks up: each swing's weapon box hurts it once, the second kills it. Without the
# swings the beetle walks into the hero and its body's contact detector hurts him: the hurt throws
# him away from it, the way it walks, so it reaches him again once his protection has worn off.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<hero-attack.json> -DOUTPUT=<folder>
#         -P CheckHeroAttackDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})

# The fight's lines, in order: the beetle's states, the bus events and the hero's health.
function(run_attack name frames feed)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"TestHeroAttack\"}\n")
  set(ENV{XDG_DATA_HOME} ${data})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames ${frames} --frame-time 0.0333333
                          --input ${feed} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output
                          TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the hero-attack run ${name} did not run (status ${status}):\n${output}")
  endif()
  string(REGEX MATCHALL "\n(BeetleBrow: [a-zA-Z]+|[A-Za-z]+Event BeetleBrow|Tobbin health [^\n]*)" lines "${output}")
  string(REPLACE "\n" "" lines "${lines}")
  set(fight "${lines}" PARENT_SCOPE)
  set(run_output "${output}" PARENT_SCOPE)
endfunction()

function(expect_fight name)
  if(NOT "${fight}" STREQUAL "${ARGN}")
    message(FATAL_ERROR "the hero-attack run ${name} logged\n  ${fight}\nnot\n  ${ARGN}\n\n${run_output}")
  endif()
endfunction()

# The swing out of reach at frame 54 hurts nothing; the one at 76 hits.
run_attack(missed 70 ${FEED})
expect_fight(missed "BeetleBrow: walk")

run_attack(whole 150 ${FEED})
expect_fight(whole "BeetleBrow: walk" "EnemyHitEvent BeetleBrow" "BeetleBrow: getHit" "BeetleBrow: walk"
             "EnemyHitEvent BeetleBrow" "TobbinKilledEnemyEvent BeetleBrow" "EnemyDiedEvent BeetleBrow"
             "BeetleBrow: death")

# Without the swings the beetle walks into the hero: nothing hurts the beetle, and its touch costs
# the hero a heart; knocked away from it along its walk, he is caught again after his protection
# and loses a second one within the run.
file(READ ${FEED} feed_text)
string(JSON events GET "${feed_text}" events)
string(JSON turn GET "${events}" 0)
string(JSON stop GET "${events}" 1)
file(WRITE ${OUTPUT}/no-swing.json "{\"frameTime\": 0.0333333, \"events\": [${turn}, ${stop}]}\n")
run_attack(unarmed 150 ${OUTPUT}/no-swing.json)
expect_fight(unarmed "BeetleBrow: walk" "Tobbin health 3 -> 2" "Tobbin health 2 -> 1")
