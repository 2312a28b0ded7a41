# The state-action demo bundle: "Counter" ticks three times, reports, then pings "Listener"'s machine
# half a second later with the number 42 in the event data, which enters its "Heard" state; meanwhile
# "Tweener", a magenta quad, moves from (-5, 4) down to (-5, 1) (its start and end logged) and then
# grows to twice its size. Each machine's lines come in their order; in the picture the grown quad
# covers (-5, 1) and its lower right, and the camera's background (51, 102, 153) is where it began.
# Beside them "Crate", a yellow quad with a body, falls from (-1, 0) onto "Floor" (tagged "Ground",
# topped at y -4) and logs "crate landed"; "Probe" casts a ray down from (1, 4) ("ray hit Floor at
# 8"); "Slider", a cyan quad, plays its legacy clip from (2, 3) to (3, 3) ("slide done"); "Speaker"
# plays a quarter-second tone ("tone done"). The sound's end takes real time, which ninety frames
# do not: a second run lasts until the speaker's machine quits, five game seconds after the tone, and
# shows that line (--frames only bounds it; a quit writes no screenshot).
# "Mover" slides right for a second, then jumps to x 1 and turns green; "Spawner" copies the red
# "Block" to its own place and logs the copy's name; "Ghost" is hidden.
# "Interpolator" blends a float from 0 to 10 over a second ("interpolated 10"); "Preferences" keeps
# 42 under "demo.score" in the check's own preferences folder and reads it back ("score 42"); "Easer",
# a red quad at (-2, 0), eases to (2, 0) and to blue over a second ("ease done").
# "Overlay" fades the picture in from black over a second and draws a 1x1 magenta texture over the
# normalised (0.9, 0.9, 0.1, 0.1) of the screen; its button over (0, 0.8, 0.2, 0.2) is tapped by
# the feed's finger at (16, 108) on frame 60 ("button clicked"); "Calc" calls its script's Add by
# name with 2 and 3 ("sum 5").
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/StateActions> -DFEED=<tap.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> -P CheckStateActionsDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
# The preferences the demo writes stay in the check's own folder.
file(REMOVE_RECURSE ${OUTPUT}/data)
set(ENV{XDG_DATA_HOME} ${OUTPUT}/data)
set(screenshot ${OUTPUT}/state-actions.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 90 --frame-time 0.0333333 --size 160x120
                        --input ${FEED} --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the state-action demo did not run (status ${status}):\n${output}")
endif()

string(REPLACE "\n" ";" lines "${output}")
# One ordered list per group of machines, "|" between the lines of a list.
set(sequences "tick 1|tick 2|tick 3|3 of 5|ai: Heard|ping from Counter 42" "tween start|tween done|scaled"
              "crate landed" "ray hit Floor at 8" "slide done")
# The object, transform and material actions: the spawned copy's name, then the mover's stop.
list(APPEND sequences "created Block(Clone)|Mover: Stop")
# The easing, interpolation and preference actions.
list(APPEND sequences "ease done" "interpolated 10" "score 42")
# The GUI and method actions: the tapped button and the called method.
list(APPEND sequences "button clicked" "sum 5")
foreach(sequence IN LISTS sequences)
  string(REPLACE "|" ";" expected "${sequence}")
  set(next 0)
  list(LENGTH expected expected_count)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(next LESS expected_count)
      list(GET expected ${next} wanted)
      if(line STREQUAL wanted)
        math(EXPR next "${next} + 1")
      endif()
    endif()
  endforeach()
  if(NOT next EQUAL expected_count)
    list(GET expected ${next} missing)
    message(FATAL_ERROR "\"${missing}\" did not come next in the state-action demo's log:\n${output}")
  endif()
endforeach()
if(output MATCHES "Could Not Create Action|Exception")
  message(FATAL_ERROR "the state-action demo's machines failed:\n${output}")
endif()

# World (x, y) is pixel (80 + 12x, 60 - 12y).
set(pixels "20 48 255 0 255 255" "28 56 255 0 255 255" "20 12 51 102 153 255" "68 102 255 255 0 255"
           "116 24 0 255 255 255" "104 24 51 102 153 255")
# The mover green at (1, 2) and gone from (-3, 2); the block red at (3, -2) and its copy at the
# spawn point (-3, -2); the hidden ghost's (0, -2) the background.
list(APPEND pixels "92 36 0 255 0 255" "44 36 51 102 153 255" "44 84 255 0 0 255" "116 84 255 0 0 255"
  "80 84 51 102 153 255")
# The eased quad blue at (2, 0) and gone from its start (-2, 0).
list(APPEND pixels "104 60 0 0 255 255" "56 60 51 102 153 255")
# The texture drawn magenta in the GUI, the fade over.
list(APPEND pixels "152 114 255 0 255 255")
foreach(expected IN LISTS pixels)
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the state-action demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 30000 --frame-time 0.0333333 --size 160x120
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT output MATCHES "\ntone done\n")
  message(FATAL_ERROR "the state-action demo's tone did not end (status ${status}):\n${output}")
endif()
