# The Metal demo bundle on the program, with --metal (the Metal device over its stand-in) and
# without (OpenGL ES): each run ends with status 0 and a screenshot whose every pixel is the
# camera's clear colour (0.2, 0.4, 0.6) as bytes; the Metal run prints its caps, its size and a
# stand-in that saw no validation error.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/metal> -DOUT=<folder> -DIMAGE_COMPARE=<image_compare>
#         -P CheckMetalDemoRun.cmake
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY "${OUT}")
foreach(api metal gles)
  set(switches --bundle "${BUNDLE}" --headless --frames 3 --frame-time 0.0333333 --size 160x120
               --screenshot "${OUT}/${api}.png")
  if(api STREQUAL "metal")
    list(PREPEND switches --metal)
  endif()
  execute_process(COMMAND "${PROGRAM}" ${switches} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors TIMEOUT 120)
  file(WRITE "${OUT}/${api}.txt" "${output}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${api} run ended with status ${status}:\n${output}\n${errors}")
  endif()
  if(api STREQUAL "metal")
    foreach(line "Init: screen size 160x120" "Initializing Metal device caps" "Metal stand-in: 0 draws, 0 validation errors")
      string(FIND "${output}" "${line}\n" found)
      if(found EQUAL -1)
        message(FATAL_ERROR "the Metal run did not print \"${line}\":\n${output}")
      endif()
    endforeach()
    string(FIND "${output}" "Metal validation: " found)
    if(NOT found EQUAL -1)
      message(FATAL_ERROR "the Metal run reported validation errors:\n${output}")
    endif()
  else()
    string(FIND "${output}" "Initializing Metal device caps" found)
    if(NOT found EQUAL -1)
      message(FATAL_ERROR "without --metal the Metal device was made:\n${output}")
    endif()
  endif()
  execute_process(COMMAND "${IMAGE_COMPARE}" --uniform 51 102 153 255 "${OUT}/${api}.png" RESULT_VARIABLE compared
                  OUTPUT_VARIABLE difference)
  if(NOT compared EQUAL 0)
    message(FATAL_ERROR "the ${api} screenshot is not the clear colour: ${difference}")
  endif()
endforeach()
