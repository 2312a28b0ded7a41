# Helpers of the program checks' scripts (included by Check<Name>.cmake, run with cmake -P).
#   expect_in_order(<what> <output> <pattern>...): each regular expression matches the output after
#     the match of the one before it.
#   expect_absent(<what> <output> <text>...): no text stands in the output.
#   expect_pixels(<what> <image_compare> <screenshot> "<x> <y> <r> <g> <b> <a>"...): each pixel holds
#     its colour.
#   count_in(<result> <output> <text>): how many times the text stands in the output.
#   run_headless(<what> <log> <screenshot> <switch>...): runs PROGRAM on BUNDLE headless in exact frame
#     steps with the switches (--frames among them), drawing only the frames it writes (the last and
#     each --screenshot-at), keeps its log, and stops the check unless it ended with status 0 and
#     wrote its screenshot; sets `run_output` to the log.
#   expect_same_runs(<what> <first log> <second log> <first run> <second run>): two runs of one feed
#     printed the same log and wrote the same screenshot, <run>.png (their logs kept as <run>.txt).
#   use_debug_start(<data folder> <slot> <scene> <x> <y>): a fresh data folder for the program, its slot 0
#     copied from the save and the gameplay presenter's development start at (x, y) in the scene.

function(expect_in_order what output)
  set(rest "${output}")
  foreach(pattern ${ARGN})
    string(REGEX MATCH "${pattern}" found "${rest}")
    if(found STREQUAL "")
      message(FATAL_ERROR "${what} did not print \"${pattern}\" where expected:\n${output}")
    endif()
    string(FIND "${rest}" "${found}" at)
    string(LENGTH "${found}" length)
    math(EXPR after "${at} + ${length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
  endforeach()
endfunction()

function(expect_absent what output)
  foreach(text ${ARGN})
    string(FIND "${output}" "${text}" found)
    if(NOT found EQUAL -1)
      message(FATAL_ERROR "${what} printed \"${text}\":\n${output}")
    endif()
  endforeach()
endfunction()

function(expect_pixels what image_compare screenshot)
  foreach(expected ${ARGN})
    separate_arguments(values UNIX_COMMAND "${expected}")
    execute_process(COMMAND ${image_compare} --expect-pixel ${values} ${screenshot}
      RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
    if(NOT compare_status EQUAL 0)
      message(FATAL_ERROR "${what}'s screenshot ${screenshot}: ${difference}")
    endif()
  endforeach()
endfunction()

function(count_in result output text)
  string(REPLACE "${text}" "" without "${output}")
  string(LENGTH "${output}" all_length)
  string(LENGTH "${without}" without_length)
  string(LENGTH "${text}" length)
  math(EXPR times "(${all_length} - ${without_length}) / ${length}")
  set(${result} ${times} PARENT_SCOPE)
endfunction()

function(run_headless what log screenshot)
  file(REMOVE ${screenshot})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --frame-time 0.0333333 --screenshot ${screenshot}
                          --draw-shots-only ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
  file(WRITE ${log} "${output}")
  if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
    message(FATAL_ERROR "${what} did not run (status ${status}):\n${output}")
  endif()
  set(run_output "${output}" PARENT_SCOPE)
endfunction()

function(expect_same_runs what first_log second_log first second)
  if(NOT first_log STREQUAL second_log)
    message(FATAL_ERROR "${what} printed different logs: compare ${first}.txt and ${second}.txt")
  endif()
  file(SHA256 ${first}.png first_image)
  file(SHA256 ${second}.png second_image)
  if(NOT first_image STREQUAL second_image)
    message(FATAL_ERROR "${what} wrote different screenshots: ${first}.png and ${second}.png")
  endif()
endfunction()

function(use_debug_start data slot scene x y)
  file(REMOVE_RECURSE ${data})
  file(WRITE ${data}/brambleton/PlayerPrefs.json
       "{\"DevStartScene\": \"gameplay\", \"debugStartEnabled\": 1, \"debugStartScene\": \"${scene}\", "
       "\"debugStartXPosition\": ${x}, \"debugStartYPosition\": ${y}}\n")
  configure_file(${slot} ${data}/brambleton/Documents/save0.txt COPYONLY)
  set(ENV{XDG_DATA_HOME} ${data})
endfunction()
