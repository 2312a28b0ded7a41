# The game bundle started in its gameplay scene with the test level "Town" (the rooms of "Rooms"
# with the level statistics and the level-record logger) and slot 0 copied from the town's slot
# file ("Brambleton", coin 120, heartPiece 2). The feed holds Right until the hero has walked out of
# R3's right edge: the slot is loaded, the town's pixels are reported (none earned), the slot is
# saved and the game goes to the map (index 5), whose first arrival on a lone town saves the slot
# again; the saved file is the slot file byte for byte but for the walk's play time, and no temporary file is left. Again with
# the slot cut to 40 bytes: the slot is reported unreadable, the level plays and the walk-out goes
# to the map unsaved (no level in play); the map's first arrival saves nothing over the unreadable
# file, which nobody chose to start over (the file select asks that): it stays byte for byte.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<leave-town.json>
#         -DSLOT=<Saves/town.json> -DOUTPUT=<folder> -P CheckProgressTownDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})

# One run over slot 0 holding `slot_text`; sets `run_output` and `slot_path`.
function(run_town name slot_text)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"Town\"}\n")
  file(WRITE ${data}/brambleton/Documents/save0.txt "${slot_text}")
  set(ENV{XDG_DATA_HOME} ${data})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 240 --frame-time 0.0333333
                          --input ${FEED}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 150)
  file(WRITE ${OUTPUT}/${name}.txt "${output}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the town run ${name} did not run (status ${status}):\n${output}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
  set(slot_path ${data}/brambleton/Documents/save0.txt PARENT_SCOPE)
endfunction()

# The lines, each after the one before it.
function(expect_in_order name output)
  set(rest "${output}")
  foreach(line ${ARGN})
    string(REGEX MATCH "${line}" found "${rest}")
    if(found STREQUAL "")
      message(FATAL_ERROR "the town run ${name} did not print \"${line}\" where expected:\n${output}")
    endif()
    string(FIND "${rest}" "${found}" at)
    string(LENGTH "${found}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endforeach()
endfunction()

file(READ ${SLOT} town)
run_town(saved "${town}")
string(REPLACE "." "\\." slot_pattern "${slot_path}")
expect_in_order(saved "${run_output}"
  "Load existing json save file from: ${slot_pattern}"
  "LevelStatistics is reporting that we earned 0 pixels\\. That's 120 now minus 120 that we started with\\."
  "[0-9][0-9.e+-]* Saving to ${slot_pattern}"
  "MapFSM: Init"
  "[0-9][0-9.e+-]* Saving to ${slot_pattern}")
file(READ ${slot_path} saved)
# The walk's play time joins the slot's totals; everything else is written back as it was read.
string(REGEX REPLACE "\"timeSpent\":[0-9.e+-]+" "\"timeSpent\":played" saved_without_time "${saved}")
string(REGEX REPLACE "\"timeSpent\":[0-9.e+-]+" "\"timeSpent\":played" town_without_time "${town}")
if(NOT saved_without_time STREQUAL town_without_time OR saved MATCHES "\"timeSpent\":0\.0,")
  message(FATAL_ERROR "the saved slot differs from the town's slot file but for a grown play time:\n${saved}")
endif()
if(EXISTS ${slot_path}.tmp)
  message(FATAL_ERROR "the save left its temporary file")
endif()

string(SUBSTRING "${town}" 0 40 cut)
run_town(damaged "${cut}")
string(REPLACE "." "\\." slot_pattern "${slot_path}")
expect_in_order(damaged "${run_output}"
  "Save file ${slot_pattern} could not be read: "
  "MapFSM: Init"
  "Save file ${slot_pattern} could not be read; nothing is saved over it until a new game starts in its slot")
string(FIND "${run_output}" "Saving to" saving)
if(NOT saving EQUAL -1)
  message(FATAL_ERROR "a slot was saved over the unreadable one:\n${run_output}")
endif()
file(READ ${slot_path} kept)
if(NOT kept STREQUAL cut OR EXISTS ${slot_path}.damaged)
  message(FATAL_ERROR "the unreadable slot was touched:\n${kept}")
endif()
