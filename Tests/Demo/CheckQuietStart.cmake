# The program's start on a machine without a sound device: ten frames of the demo data, headless,
# with the sound servers out of reach and ALSA given an empty configuration (no card, no device),
# and no driver named in SDL_AUDIODRIVER. The run passes when it ends with status 0, prints
# "Sound output is off: no audio device" exactly once and no line of the ALSA library.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build folder> -DOUTPUT=<folder> -P CheckQuietStart.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(alsa_config ${OUTPUT}/empty-alsa.conf)
file(WRITE ${alsa_config} "")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SDL_AUDIODRIVER ALSA_CONFIG_PATH=${alsa_config}
    PULSE_SERVER=unix:${OUTPUT}/no-pulse-server PIPEWIRE_REMOTE=${OUTPUT}/no-pipewire-server
    ${PROGRAM} --headless --frames 10 --frame-time 0.0333333 --bundle ${BUNDLE}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
file(WRITE ${OUTPUT}/output.txt "${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program ended with status ${status}:\n${output}")
endif()
string(REGEX MATCHALL "Sound output is off: no audio device" said "${output}")
list(LENGTH said said_count)
if(NOT said_count EQUAL 1)
  message(FATAL_ERROR "\"Sound output is off: no audio device\" came ${said_count} times, not once:\n${output}")
endif()
string(FIND "${output}" "ALSA lib" alsa)
if(NOT alsa EQUAL -1)
  message(FATAL_ERROR "the sound library complained:\n${output}")
endif()
