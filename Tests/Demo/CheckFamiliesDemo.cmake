# The game bundle started in its gameplay scene at the test level "TestFamilies" (fresh
# preferences name the scene and the level): a 16 x 9 room with ledges from x -2 to 2.25 and from
# 4 to 6 (tops at y -1), the skeleton guard at (-1.75, -0.5) facing right with its pillar origin
# at x -1, the hero at (5, -0.5) in its ray, and a Stekelon on the floor below. The guard sees the
# hero and raises red 0.5 x 1 pillars 0.3 s apart at x -1, 0, 1 and 2; x 3 has no ground, so the
# row stops there. The Stekelon's start logs once. Copies of the bundle's family prefabs on the floor
# log the states their machines enter: a wall crawler crawls, a beetle brow and an Olmuck walk, a
# slime blobble hops, a truffle pig out of the hero's sight takes its calm walk and a Muckshroom at
# (6.5, -3) fires its volleys to the right.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckFamiliesDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(data ${OUTPUT}/data)
file(REMOVE_RECURSE ${data})
file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"TestFamilies\"}\n")
set(ENV{XDG_DATA_HOME} ${data})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 90 --frame-time 0.0333333 --size 320x180
                        --screenshot ${OUTPUT}/frame90.png
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the families run did not run (status ${status}):\n${output}")
endif()

# The Stekelon's start, exactly once.
string(REGEX MATCHALL "[0-9.]+ This is probably broken\\." starts "${output}")
list(LENGTH starts count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the Stekelon's start was logged ${count} times, not once:\n${output}")
endif()

# The families' machines, each in the state it lives in.
foreach(line "WallCrawler: crawl" "BeetleBrow: walk" "Olmuck: walk" "SlimeBlobble: jump" "TrufflePig: walk"
             "Muckshroom: attack")
  string(FIND "${output}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the families run did not log \"${line}\":\n${output}")
  endif()
endforeach()

# About 20 pixels a unit from the centre (160, 90): the four pillars at y -0.5, the room's
# background over the gap at x 3, and the Muckshroom on the floor: its stem and its red cap.
foreach(expected "140 100 255 0 0 255" "160 100 255 0 0 255" "180 100 255 0 0 255" "200 100 255 0 0 255"
                 "221 100 76 51 25 255" "290 156 150 90 40 255" "290 145 200 40 40 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${OUTPUT}/frame90.png
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the families run's screenshot ${OUTPUT}/frame90.png: ${difference}")
  endif()
endforeach()
