# The game bundle started in its gameplay scene at the test level "TestHeroMoves" (fresh preferences
# name the scene and the level): a 16 x 9 room seen at orthographic size 4.45 (320 x 180, 20 px a
# unit from (160, 90)), a floor whose top is 1 below the centre, the hero at (0, -0.5) in the first
# form of the room's own levels table (speed 3, "push", "grabBlock", "wallSlide", "slowWallSlide"),
# a brown 1 x 1 push block at (2, -0.5) and a wall whose face is at x -1. The feed (1/30 s frames)
# holds Right from frame 3, Action with it from 16 to 46 (a grab and a push of about 3), then Left
# to the end with a short Jump at 80 (he clings to the wall, held still toward it) and Down at 100.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DFEED=<hero-moves.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckHeroMovesDemo.cmake
set(data ${OUTPUT}/data)
file(REMOVE_RECURSE ${data})
file(WRITE ${data}/brambleton/PlayerPrefs.json "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"TestHeroMoves\"}\n")
set(ENV{XDG_DATA_HOME} ${data})
set(screenshot ${OUTPUT}/moves.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 150 --frame-time 0.0333333 --size 320x180
                        --input ${FEED} --screenshot ${screenshot}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the hero-moves run did not run (status ${status}):\n${output}")
endif()

# The states the moves go through, in order.
set(rest "${output}")
foreach(state Idle Walk GrabBlock PushBlock GrabBlock Idle Walk JumpUp Fall WallSlide Fall)
  string(FIND "${rest}" "Tobbin state ${state}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the hero-moves run did not reach \"${state}\" where expected:\n${output}")
  endif()
  string(LENGTH "Tobbin state ${state}\n" length)
  math(EXPR after "${found} + ${length}")
  string(SUBSTRING "${rest}" ${after} -1 rest)
endforeach()

# Down in the slide's frame 100 detaches him at the next fixed step, in frame 101, once.
foreach(line "100 Setting m_detachNextFixedUpdate to true." "101 m_detachNextFixedUpdate is True so detaching from wall.")
  string(REPLACE "${line}" "" without "${output}")
  string(LENGTH "${output}" before)
  string(LENGTH "${without}" after)
  string(LENGTH "${line}" length)
  math(EXPR count "(${before} - ${after}) / ${length}")
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the hero-moves run printed \"${line}\" ${count} times:\n${output}")
  endif()
endforeach()

# Frame 150: the pushed block around x 5 (brown at 261), the room's background where it stood.
foreach(expected "261 100 140 85 40 255" "200 100 51 77 102 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the hero-moves run's screenshot: ${difference}")
  endif()
endforeach()
