# The particles demo bundle: 60 frames at 64x64 with exact frame steps. "Fountain" bursts 30 and
# then 20 particles onto its cone's unit disc within its half-second cycle, where they stay (no
# speed, long lives); "Sparks" emits all along; the logger reads both at frame 40 and stops and
# clears the fountain at frame 45. Nothing draws particles yet: the picture is the camera's blue.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Particles> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckParticlesDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/particles.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --frames 60 --frame-time 0.0333333 --size 64x64
                        --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the particles demo did not run (status ${status}):\n${output}")
endif()
set(previous -1)
foreach(line "Fountain particles 50 playing True" "Fountain on disc 50" "Sparks alive True"
             "Fountain particles 0 playing False")
  string(FIND "${output}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the particles demo did not print \"${line}\":\n${output}")
  endif()
  if(NOT found GREATER previous)
    message(FATAL_ERROR "the particles demo printed \"${line}\" out of order:\n${output}")
  endif()
  set(previous ${found})
endforeach()
foreach(expected "32 32 0 0 255 255" "2 2 0 0 255 255" "60 60 0 0 255 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the particles demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
