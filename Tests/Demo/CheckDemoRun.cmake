# The program on the demo data, once: eighty frames, headless, with a screenshot of the last frame.
# The run passes when
#   - these lines come in this order (other lines may come between them) and it ends with status 0,
#   - every log entry it prints is one of the demo script's lines or a lookup in the allow-list
#     below (the console text carries no level, so any other entry fails, errors and asserts
#     first among them),
#   - the screenshot matches the golden image within 1 per channel (image_compare).
#
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build folder> -DRECORDING=<folder> -DGOLDEN=<png>
#         -DIMAGE_COMPARE=<image_compare> -P CheckDemoRun.cmake
# The run's output, status and screenshot are kept in RECORDING.
#   -DUPDATE_GOLDEN=ON   writes the screenshot over GOLDEN instead of comparing (scripts/golden),
#                        once the log checks have passed.
# The check's own tests re-check a kept recording without running the program (-DREPLAY=ON):
#   -DINJECT_ENTRY=<message>  adds a log entry with that message after the engine banner, as
#                             LogError prints it;
#   -DCHANGE_PIXEL=ON         checks a copy of the screenshot with one pixel changed by 2.
cmake_minimum_required(VERSION 3.25)

# The scene presenter covers the first frames with the screen overlay and fades it out over two
# seconds of game time; every frame steps the game's clock by exactly 1/30 s (--frame-time), so
# by frame 80 the fade has ended and the last frame is the scene alone, the same on every machine.
set(frames 80)
set(frame_time 0.0333333)
# The first frame runs the start-up level; the frame counter and the scene presenter live in
# level 1, so the counter's updates run to one less than the frames.
math(EXPR last_update "${frames} - 1")
set(later_updates)
foreach(update RANGE 3 ${last_update})
  list(APPEND later_updates "Update ${update}")
endforeach()

set(expected_lines
  "-> applicationDidFinishLaunching()"
  "Initialize engine version: 4.6.5f1 (c2bb1d7d067c)"
  "Awake" "OnEnable" "Start" "Quad at (855, 225)"
  "Update 1" "Update 2" "Place: Place(default, 1)" ${later_updates}
  "-> applicationWillTerminate()"
  "OnApplicationQuit" "OnDisable" "OnDestroy")

# Log entries the demo scripts write (Debug.Log); each comes once, in the order above.
set(script_entries
  "Awake" "OnEnable" "Start" "Quad at (855, 225)"
  "Update 1" "Update 2" "Place: Place(default, 1)" ${later_updates}
  "OnApplicationQuit" "OnDisable" "OnDestroy"
  # The hero's walker, on its first grounded frame; "Hero airborne" would fail the run.
  "Hero landed"
  # The sprite logger of the animated sprite (CheckSpriteDemo.cmake checks their order).
  "wave frame 0" "wave frame 1" "wave frame 2" "wave frame 3" "wave completed"
  # The input logger's clock every 30th frame: 30 and 60 exact frame steps.
  "time 0.999999046 at frame 30" "time 1.99999809 at frame 60")

# The errors a start may print: none. The scripting manager looks up the engine assembly's common
# classes and methods, and the script side answers every logged lookup; a class missing there again
# shows here as an unexpected entry.
set(allowed_entries)

foreach(required RECORDING GOLDEN IMAGE_COMPARE)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "CheckDemoRun.cmake needs -D${required}=...")
  endif()
endforeach()
set(output_file "${RECORDING}/output.txt")
set(status_file "${RECORDING}/status.txt")
set(screenshot "${RECORDING}/screenshot.png")

if(REPLAY)
  file(READ "${output_file}" output)
  file(READ "${status_file}" status)
else()
  file(MAKE_DIRECTORY "${RECORDING}")
  file(REMOVE "${screenshot}")
  execute_process(COMMAND ${PROGRAM} --headless --frames ${frames} --frame-time ${frame_time} --bundle ${BUNDLE}
                          --screenshot ${screenshot}
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status TIMEOUT 120)
  file(WRITE "${output_file}" "${output}")
  file(WRITE "${status_file}" "${status}")
endif()
message("${output}")

if(DEFINED INJECT_ENTRY)
  string(REPLACE "(c2bb1d7d067c)\n" "(c2bb1d7d067c)\n${INJECT_ENTRY}\n \n(Filename:  Line: 0)\n\n" output "${output}")
endif()

# Reports a failure unwrapped (a fatal message is re-wrapped at 80 columns) and stops.
function(demo_run_fail text)
  message("${text}")
  message(FATAL_ERROR "the demo run check failed")
endfunction()

# One list entry per line. Semicolons split a list entry and square brackets join it to the next,
# so while lines are list entries these stand as placeholders ("in"); "out" puts them back
# wherever a line is shown.
function(demo_run_placeholders direction text result)
  set(semicolon ";")
  set(open "[")
  set(close "]")
  foreach(name IN ITEMS semicolon open close)
    if(direction STREQUAL "in")
      string(REPLACE "${${name}}" "<${name}>" text "${text}")
    else()
      string(REPLACE "<${name}>" "${${name}}" text "${text}")
    endif()
  endforeach()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

demo_run_placeholders(in "${output}" output)
string(REPLACE "\r" "" output "${output}")
string(REPLACE "\n" ";" output_lines "${output}")
set(known_entries)
foreach(entry IN LISTS allowed_entries script_entries)
  demo_run_placeholders(in "${entry}" entry)
  list(APPEND known_entries "${entry}")
endforeach()

# A log entry ends with its location line: "(Filename: <file> Line: <n>)" on a line of its own
# after the message, a stack trace of "Class:Method(...)" frames and a line holding one space, or
# at the end of a one-line entry.
set(location_pattern "\\((Error: -?[0-9]+ )?Filename: .* Line: -?[0-9]+\\)$")
set(frame_pattern "^[^ ]+:[^ ]*\\(.*\\) ?$")
set(unexpected_entries)
list(LENGTH output_lines line_count)
set(index 0)
foreach(line IN LISTS output_lines)
  set(message_line "")
  if(line MATCHES "^${location_pattern}")
    math(EXPR back "${index} - 1")
    if(back GREATER_EQUAL 0)
      list(GET output_lines ${back} message_line)
      if(message_line STREQUAL " " AND back GREATER 0)
        math(EXPR back "${back} - 1")
        list(GET output_lines ${back} message_line)
      endif()
      while(message_line MATCHES "${frame_pattern}" AND back GREATER 0)
        math(EXPR back "${back} - 1")
        list(GET output_lines ${back} message_line)
      endwhile()
    endif()
  elseif(line MATCHES "^(.*) ${location_pattern}")
    set(message_line "${CMAKE_MATCH_1}")
  else()
    math(EXPR index "${index} + 1")
    continue()
  endif()
  string(STRIP "${message_line}" message_line)
  if(NOT message_line IN_LIST known_entries)
    list(APPEND unexpected_entries "    ${message_line}")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
if(unexpected_entries)
  list(JOIN unexpected_entries "\n" shown)
  demo_run_placeholders(out "${shown}" shown)
  demo_run_fail("log entries that are neither the demo script's nor an allowed missing-subsystem lookup (see the \
allow-list in Tests/Demo/CheckDemoRun.cmake):\n${shown}")
endif()

# The hero lands once and never leaves the ground.
string(REGEX MATCHALL "Hero landed" hero_landings "${output}")
list(LENGTH hero_landings hero_landing_count)
if(NOT hero_landing_count EQUAL 1)
  demo_run_fail("\"Hero landed\" came ${hero_landing_count} times, not once")
endif()

list(LENGTH expected_lines expected_count)
set(next 0)
foreach(line IN LISTS output_lines)
  if(next LESS expected_count)
    list(GET expected_lines ${next} wanted)
    demo_run_placeholders(in "${wanted}" wanted)
    string(STRIP "${line}" stripped)
    if(stripped STREQUAL wanted)
      math(EXPR next "${next} + 1")
    endif()
  endif()
  if(line STREQUAL "Update ${frames}")
    demo_run_fail("the program ran more than ${frames} frames")
  endif()
endforeach()

if(next LESS expected_count)
  list(GET expected_lines ${next} missing)
  demo_run_fail("\"${missing}\" did not come next (${next} of ${expected_count} lines came in order)")
endif()
if(NOT status EQUAL 0)
  demo_run_fail("the program ended with status ${status}")
endif()

if(NOT EXISTS "${screenshot}")
  demo_run_fail("the program wrote no screenshot to ${screenshot}")
endif()
if(UPDATE_GOLDEN)
  file(COPY_FILE "${screenshot}" "${GOLDEN}")
  message("wrote ${GOLDEN}")
  return()
endif()
if(CHANGE_PIXEL)
  set(changed "${RECORDING}/screenshot-changed-pixel.png")
  execute_process(COMMAND ${IMAGE_COMPARE} --change-pixel 0 0 ${screenshot} ${changed}
    RESULT_VARIABLE change_status)
  if(NOT change_status EQUAL 0)
    message(FATAL_ERROR "could not write ${changed}")
  endif()
  set(screenshot "${changed}")
endif()
execute_process(COMMAND ${IMAGE_COMPARE} ${GOLDEN} ${screenshot}
  OUTPUT_VARIABLE difference ERROR_VARIABLE difference RESULT_VARIABLE compare_status)
if(NOT compare_status EQUAL 0)
  demo_run_fail("the screenshot differs from the golden image: ${difference}When a change is meant to alter \
what the demo draws, look at ${screenshot} and run scripts/golden to make it the golden image.")
endif()
