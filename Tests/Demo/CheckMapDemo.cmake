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
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --frames 400 --frame-time 0.0333333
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

# Forest 1 (red, 20x20) under the centre with the avatar (orange, 16x16, 12 above it), the town
# (white) at -60, the empty node (grey, 8x8) at -30 and the new road (brown) between them; the road
# on from forest 1 is not built and forest 2 (90) not reached: the map picture (green) there.
foreach(expected "160 120 255 0 0 255" "88 120 255 255 255 255" "124 120 128 128 128 255" "106 120 139 69 19 255"
                 "160 106 255 128 0 255" "214 120 0 160 0 255" "268 120 0 160 0 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the map run's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
