# Two runs of one feed in exact frame steps, each in the same fresh data folder (the gameplay scene
# named by the preferences, slot 0 from the forest's slot file): the chest's spray of twelve
# pixels thrown at random, the level's scene loaded in the background, the hero walking through
# the spray. A run lasts about a second, so the second one mostly starts in another second of the
# calendar clock: a generator seeded from it would throw differently; a load that ends when the
# loading thread happens to finish would shift what follows. The logs must match line for line,
# less the lines that report measured milliseconds, and the screenshots byte for byte.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<chest.json> -DSLOT=<forest.json>
#         -DOUTPUT=<folder> -P CheckSteppedRunRepeats.cmake
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})
set(data ${OUTPUT}/data)

# One run; sets `<name>_log`, its log without the measured times.
function(stepped_run name)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\"}\n")
  configure_file(${SLOT} ${data}/brambleton/Documents/save0.txt COPYONLY)
  set(ENV{XDG_DATA_HOME} ${data})
  run_headless("the stepped run ${name}" ${OUTPUT}/${name}.txt ${OUTPUT}/${name}.png --frames 300
               --size 320x180 --input ${FEED})
  string(REGEX REPLACE "[^\n]*[0-9] ms[^\n]*" "" log "${run_output}")
  set(${name}_log "${log}" PARENT_SCOPE)
endfunction()

stepped_run(first)
stepped_run(second)

string(FIND "${first_log}" "Coin 0 -> " picked)
if(picked EQUAL -1)
  message(FATAL_ERROR "the stepped run picked up no pixel from the chest:\n${first_log}")
endif()
expect_same_runs("two stepped runs of one feed" "${first_log}" "${second_log}" ${OUTPUT}/first ${OUTPUT}/second)
