# The game bundle from its start-up scene through the title into its world map ("map", index 5):
# the feed opens the files, moves to slot 1 (copied from the slot file whose town is completed)
# and loads it, and a slot with progress goes to the map. The map's machine "MapFSM" logs each
# state it enters: the road from the town to forest 1 is still to build, so the camera eases over
# it, the two links of the road are drawn, the avatar walks through the empty node onto forest 1,
# the camera eases back over it and the map idles there. The camera (orthographic 100 at 320x240:
# 1.2 pixels a unit) then stands over forest 1 at (0, 0): (x, y) is pixel (160 + 1.2x, 120 - 1.2y)
# from the top-left.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<map.json> -DSLOT=<town-completed.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckMapDemo.cmake
set(data ${OUTPUT}/data)
file(REMOVE_RECURSE ${data})
file(MAKE_DIRECTORY ${data}/brambleton/Documents)
file(COPY_FILE ${SLOT} ${data}/brambleton/Documents/save1.txt)
set(ENV{XDG_DATA_HOME} ${data})
set(screenshot ${OUTPUT}/map.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 400 --frame-time 0.0333333
                        --input ${FEED} --size 320x240 --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
file(WRITE ${OUTPUT}/run.txt "${output}")
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the map run did not run (status ${status}):\n${output}")
endif()

set(rest "${output}")
foreach(line "Load existing json save file from: ${data}/brambleton/Documents/save1.txt" "MapFSM: Init" "MapFSM: CheckRoad" "MapFSM: RoadCamera" "MapFSM: BuildRoad" "MapFSM: Walk"
             "MapFSM: TobbinCamera" "MapFSM: IdleOnIcon")
  string(FIND "${rest}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the map run did not print \"${line}\" where expected:\n${output}")
  endif()
  string(LENGTH "${line}" length)
  math(EXPR after "${at} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()
foreach(absent "Exception" "Could Not Create Action" "script on this Behaviour is missing" "couldn't be loaded")
  string(FIND "${output}" "${absent}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the map run printed \"${absent}\":\n${output}")
  endif()
endforeach()

# Forest 1's icon open (its red disc, 20x20) under the centre with the small red hero (16x16, 12
# above it), the town's house wall at -60, the empty node's stone (8x8) at -30 and the new road's
# dirt between them; the road on from forest 1 is not built (the meadow's grass at 45) and forest 2
# (90) not reached: its site shows locked, the padlock on the map picture.
foreach(expected "160 120 206 40 40 255" "88 120 236 222 190 255" "124 120 156 156 150 255" "106 120 200 160 100 255"
                 "160 106 230 40 40 255" "214 120 70 158 58 255" "262 118 72 72 84 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the map run's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
