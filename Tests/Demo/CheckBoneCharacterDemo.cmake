# The bone character demo bundle: ten frames at 64x64, then the character's red head and its body,
# turned green by the demo script at frame 5, in the screenshot.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/BoneCharacter> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -P CheckBoneCharacterDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/bone-character.png)
file(REMOVE ${screenshot})
execute_process(COMMAND ${PROGRAM} --headless --frames 10 --frame-time 0.0333333 --size 64x64 --bundle ${BUNDLE}
                        --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the bone character demo did not run (status ${status}):\n${output}")
endif()
if(NOT output MATCHES "Body green at frame 5")
  message(FATAL_ERROR "the bone character demo's script did not colour the body:\n${output}")
endif()
foreach(expected "32 16 255 0 0 255" "32 40 0 255 0 255")
  separate_arguments(values UNIX_COMMAND "${expected}")
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${values} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the bone character demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
