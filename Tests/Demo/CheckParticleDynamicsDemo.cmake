# The particles demo bundle over 90 frames at 128x128 with exact frame steps; world (x, y) lands on
# pixel (64 + 12.8x, 64 - 12.8y). At its first frame the logger simulates "Drift" (one red particle
# of size 1 leaving (-4, 0) at 2 units a second along x) one second ahead, where it stays paused at
# about (-2, 0), and "Looping" a billion seconds, which is reported. "Burst"'s one particle dies
# after 0.2 s and its death child "Shards" bursts 10; "Rain"'s particle falls onto the static box
# "Floor", and both log the collision message once.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Particles> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckParticleDynamicsDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/particles.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 90 --frame-time 0.0333333 --size 128x128
                        --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the particles demo did not run (status ${status}):\n${output}")
endif()
foreach(line "Shards particles 10" "Floor OnParticleCollision Rain" "Rain OnParticleCollision Floor"
             "Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a too large value.")
  string(FIND "${output}" "${line}" first)
  string(FIND "${output}" "${line}" last REVERSE)
  if(first EQUAL -1)
    message(FATAL_ERROR "the particles demo did not print \"${line}\":\n${output}")
  endif()
  if(NOT first EQUAL last)
    message(FATAL_ERROR "the particles demo printed \"${line}\" more than once:\n${output}")
  endif()
endforeach()
foreach(expected "38 64 255 0 0 255" "13 64 0 0 255 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the particles demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
