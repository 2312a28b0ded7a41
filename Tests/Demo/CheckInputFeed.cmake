# The program on the demo data driven by a scripted input feed.
#   -DMODE=run: the sample feed (Assets/Demos/EngineTour/input/sample.json: space down at 10 and up at 12, a
#     finger dragged left over frames 20-25, the controller "Xbox Pad" attached at 30 with A down at
#     32, the text "Bob" at 35) for 40 frames of exact steps, twice. Each run prints the input
#     logger's lines in frame order; the two runs print the same log (the load timings aside) and
#     write byte-equal screenshots; the clock at frame 30 is 30 steps exactly.
#   -DMODE=faults: feeds that do not read (an unknown key name on line 7, a missing file, JSON that
#     does not parse, frames going backwards) end the run with status 2 and a message naming the
#     file, the line and the reason, before anything starts.
#   cmake -DMODE=<run|faults> -DPROGRAM=<brambleton> -DBUNDLE=<build folder> -DFEED=<sample.json>
#         -DOUTPUT=<folder> -P CheckInputFeed.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
file(MAKE_DIRECTORY ${OUTPUT})

if(MODE STREQUAL "run")
  # Finger 0 is the engine's first touch slot; its positions are screen pixels from the bottom
  # left of the landscape 1334x750 screen, the feed's are view pixels from the top left.
  set(expected_lines
    "key space down at frame 10" "key space up at frame 12"
    "finger 0 began at (100, 550)" "finger 0 moved at (84, 550)" "finger 0 moved at (68, 550)"
    "finger 0 moved at (52, 550)" "finger 0 moved at (36, 550)" "finger 0 ended at (20, 550)"
    "controller Xbox Pad attached" "time 0.999999046 at frame 30"
    "controller Xbox Pad button A down at frame 32" "controller Xbox Pad button A up at frame 33"
    "text 'Bob'")
  set(logs)
  foreach(run 1 2)
    set(screenshot ${OUTPUT}/run${run}.png)
    file(REMOVE ${screenshot})
    execute_process(COMMAND ${PROGRAM} --headless --frames 40 --frame-time 0.0333333 --input ${FEED}
                            --bundle ${BUNDLE} --screenshot ${screenshot}
      RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
    file(WRITE ${OUTPUT}/run${run}.txt "${output}")
    if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
      message(FATAL_ERROR "run ${run} of the sample feed failed (status ${status}):\n${output}")
    endif()
    string(REPLACE "\n" ";" lines "${output}")
    set(next 0)
    list(LENGTH expected_lines expected_count)
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      if(next LESS expected_count)
        list(GET expected_lines ${next} wanted)
        if(line STREQUAL wanted)
          math(EXPR next "${next} + 1")
        endif()
      endif()
    endforeach()
    if(NOT next EQUAL expected_count)
      list(GET expected_lines ${next} missing)
      message(FATAL_ERROR "\"${missing}\" did not come next in run ${run} (${next} of ${expected_count} came in "
                          "order):\n${output}")
    endif()
    # The unused-asset sweeps time themselves in real milliseconds.
    string(REGEX REPLACE "(Total|UnloadTime): [^\n]*" "\\1: <time>" output "${output}")
    list(APPEND logs "${output}")
  endforeach()
  list(GET logs 0 first)
  list(GET logs 1 second)
  expect_same_runs("the two runs of the sample feed" "${first}" "${second}" ${OUTPUT}/run1 ${OUTPUT}/run2)
  return()
endif()

if(NOT MODE STREQUAL "faults")
  message(FATAL_ERROR "CheckInputFeed.cmake needs -DMODE=run or -DMODE=faults")
endif()
# A sample whose line 7 names no key.
file(MAKE_DIRECTORY ${OUTPUT}/unknown-key)
file(WRITE ${OUTPUT}/unknown-key/sample.json "{
  \"frameTime\": 0.0333333,
  \"events\": [
    {\"frame\": 3, \"key\": \"space\", \"action\": \"down\"},
    {\"frame\": 4, \"key\": \"space\", \"action\": \"up\"},
    {\"frame\": 4, \"text\": \"a\"},
    {\"frame\": 5, \"key\": \"nosuchkey\"},
    {\"frame\": 6, \"text\": \"b\"}
  ]
}
")
file(WRITE ${OUTPUT}/broken.json "{\n  \"events\": [\n    {\"frame\": 10 \"key\": \"space\"}\n  ]\n}\n")
file(WRITE ${OUTPUT}/backwards.json
  "{\"events\": [\n  {\"frame\": 12, \"text\": \"a\"},\n  {\"frame\": 11, \"text\": \"b\"}\n]}\n")
file(REMOVE ${OUTPUT}/missing.json)

foreach(case
    "unknown-key/sample.json|unknown-key/sample.json:7: unknown key name 'nosuchkey'"
    "missing.json|missing.json: cannot be read: No such file or directory"
    "broken.json|broken.json:3: syntax error while parsing object - unexpected string literal"
    "backwards.json|backwards.json:3: frame 11 goes backwards \\(after frame 12\\)")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 feed)
  list(GET parts 1 message)
  execute_process(COMMAND ${PROGRAM} --headless --frames 3 --input ${OUTPUT}/${feed} --bundle ${BUNDLE}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "the feed ${feed} ended the run with status ${status}, not 2:\n${output}${errors}")
  endif()
  if(NOT errors MATCHES "^brambleton: [^\n]*${message}")
    message(FATAL_ERROR "the feed ${feed} did not print \"${message}\":\n${errors}")
  endif()
  # Nothing started: no launch, no frame.
  if(NOT output STREQUAL "")
    message(FATAL_ERROR "the feed ${feed} let the program start:\n${output}")
  endif()
endforeach()
