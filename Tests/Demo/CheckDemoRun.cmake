# Runs the program headless on the demo data for ten frames and checks that these lines come in
# this order (other lines may come between them) and that it ends with status 0.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build folder> -P CheckDemoRun.cmake
set(expected_lines
  "-> applicationDidFinishLaunching()"
  "Initialize engine version: 4.6.5f1 (c2bb1d7d067c)"
  "Awake" "OnEnable" "Start"
  "Update 1" "Update 2" "Update 3" "Update 4" "Update 5"
  "Update 6" "Update 7" "Update 8" "Update 9" "Update 10"
  "-> applicationWillTerminate()"
  "OnApplicationQuit" "OnDisable" "OnDestroy")

execute_process(COMMAND ${PROGRAM} --headless --frames 10 --bundle ${BUNDLE}
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status TIMEOUT 120)
message("${output}")

# One list entry per line; list separators inside the text must not split it.
string(REPLACE ";" "\\;" output "${output}")
string(REPLACE "\r" "" output "${output}")
string(REPLACE "\n" ";" output_lines "${output}")

list(LENGTH expected_lines expected_count)
set(next 0)
foreach(line IN LISTS output_lines)
  if(next LESS expected_count)
    list(GET expected_lines ${next} wanted)
    string(STRIP "${line}" stripped)
    if(stripped STREQUAL wanted)
      math(EXPR next "${next} + 1")
    endif()
  endif()
  if(line STREQUAL "Update 11")
    message(FATAL_ERROR "the program ran more than ten frames")
  endif()
endforeach()

if(next LESS expected_count)
  list(GET expected_lines ${next} missing)
  message(FATAL_ERROR "\"${missing}\" did not come next (${next} of ${expected_count} lines came in order)")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program ended with status ${status}")
endif()
