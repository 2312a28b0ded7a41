# The particles demo bundle: 60 frames at 128x128 with exact frame steps; world (x, y) lands on
# pixel (64 + 12.8x, 64 - 12.8y). "Fountain" bursts 30 and then 20 particles onto its cone's unit
# disc within its half-second cycle, where they stay (no speed, long lives); "Sparks" emits all
# along; neither has a renderer. The logger sets the "Label" text mesh at frame 10, reads both
# systems at frame 40 and stops and clears the fountain at frame 45. Drawn: "Red" (one particle
# of size 2 at (-2.5, 2.5)), "Capped" (size 8 held to a fifth of the view, green, at (2.5, 2.5);
# (80, 32) lies within size 8 but outside the cap), "Tinted" ((200, 100, 50) times the colour
# module's (255, 128, 0) at (-2.5, -2.5)), a light-blue line from (-4, -1) to (4, -1) of width
# 0.5, and a white trail the mover draws from (-4, -4) to (4, -4); elsewhere the camera's blue.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Particles> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckParticlesDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/particles.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --draw-shots-only --frames 60 --frame-time 0.0333333 --size 128x128
                        --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the particles demo did not run (status ${status}):\n${output}")
endif()
set(previous -1)
foreach(line "TextMesh Hi" "Fountain particles 50 playing True" "Fountain on disc 50" "Sparks alive True"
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
foreach(expected "32 32 255 0 0 255" "96 32 0 255 0 255" "80 32 0 0 255 255" "32 96 200 50 0 255"
                 "64 77 0 128 255 255" "64 115 255 255 255 255" "2 2 0 0 255 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the particles demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
