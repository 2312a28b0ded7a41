# One replay run both ways its check can take: every frame drawn (DRAW_EVERY_FRAME) and only the
# screenshots' frames drawn (--draw-shots-only, the way the replays' CTests run). Each run passes the
# replay's own checks, and the two print the same log and leave the same files in the data folder
# and the same screenshots, byte for byte: the frames not drawn changed nothing the game did, nor any
# picture compared.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DREPLAY=<replays/name.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckReplayDrawShotsOnly.cmake
cmake_minimum_required(VERSION 3.25)
foreach(required PROGRAM BUNDLE REPLAY IMAGE_COMPARE OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "CheckReplayDrawShotsOnly.cmake needs -D${required}=...")
  endif()
endforeach()
get_filename_component(replay_name ${REPLAY} NAME_WE)

set(ways every-frame shots-only)
foreach(way IN LISTS ways)
  set(way_switch)
  if(way STREQUAL "every-frame")
    set(way_switch -DDRAW_EVERY_FRAME=ON)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DPROGRAM=${PROGRAM} -DBUNDLE=${BUNDLE} -DREPLAY=${REPLAY}
                          -DIMAGE_COMPARE=${IMAGE_COMPARE} -DOUTPUT=${OUTPUT} -DRUN_NAME=${replay_name}.${way}
                          ${way_switch} -P ${CMAKE_CURRENT_LIST_DIR}/CheckReplay.cmake
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the replay ${replay_name} drawn ${way} failed its checks:\n${output}")
  endif()
endforeach()

set(full ${OUTPUT}/${replay_name}.every-frame)
set(fast ${OUTPUT}/${replay_name}.shots-only)
file(GLOB_RECURSE full_files RELATIVE ${full} ${full}/*)
file(GLOB_RECURSE fast_files RELATIVE ${fast} ${fast}/*)
list(SORT full_files)
list(SORT fast_files)
if(NOT full_files STREQUAL fast_files)
  message(FATAL_ERROR "the replay ${replay_name} left other files drawn shots-only than drawn every frame:\n"
                      "  every frame: ${full_files}\n  shots only: ${fast_files}")
endif()
# The logs, but for the engine's wall-clock timings of its unloads ("Total: 26.67 ms (...)") and the
# run's own folder in the save's path.
foreach(way IN LISTS ways)
  file(READ ${OUTPUT}/${replay_name}.${way}/output.txt log_${way})
  string(REPLACE "${OUTPUT}/${replay_name}.${way}/" "<run>/" log_${way} "${log_${way}}")
  string(REGEX REPLACE "[0-9]+\\.[0-9]+ ms" "<time> ms" log_${way} "${log_${way}}")
endforeach()
if(NOT log_every-frame STREQUAL log_shots-only)
  message(FATAL_ERROR "the replay ${replay_name} printed another log drawn shots-only (${fast}/output.txt) than "
                      "drawn every frame (${full}/output.txt)")
endif()
list(REMOVE_ITEM full_files output.txt)
# The data folder (saves, preferences) and the screenshots.
foreach(path IN LISTS full_files)
  file(SHA256 ${full}/${path} full_hash)
  file(SHA256 ${fast}/${path} fast_hash)
  if(NOT full_hash STREQUAL fast_hash)
    message(FATAL_ERROR "the replay ${replay_name} left ${path} different drawn shots-only (${fast}/${path}) "
                        "than drawn every frame (${full}/${path})")
  endif()
endforeach()
foreach(expected data/brambleton/Documents/save0.txt files.png room.png)
  if(NOT expected IN_LIST full_files)
    message(FATAL_ERROR "the replay ${replay_name} left no ${expected}: nothing to compare")
  endif()
endforeach()
