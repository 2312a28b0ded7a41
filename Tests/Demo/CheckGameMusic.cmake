# The game bundle from its start-up scene, headless at 30 frames a second, each run in a fresh data
# folder with SDL's disk driver writing what the device plays (interleaved stereo float32). The
# bundle's MusicLog logs the music source: "MusicSource: <clip> playing <True|False> volume <v>".
# (a) Fresh preferences, 150 frames: the title's track "TitleMusic" fades in to volume 1.00 and the
#     capture holds samples of at least 2^-7 (the track's square peaks at 0.15); the preference
#     "musicPlayerPrefVolume" is written as 1.0.
# (b) "musicPlayerPrefVolume" seeded 0.0: the title's track plays at volume 0.00, never above, the
#     capture is silent (only +0 and -0), and the preference is still 0.0 after the run.
# (c) The gameplay scene with the test level "Rooms", 120 frames: its zone's track "meadow" plays at 1.00;
#     the world map and the closing cinema, started through "DevStartScene", play "MapMusic" and
#     "EndingMusic" at 1.00.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DOUTPUT=<folder> -P CheckGameMusic.cmake
file(MAKE_DIRECTORY ${OUTPUT})
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)

# One run of `frames` frames over the preferences `prefs` (empty for none); sets `run_output`,
# `run_preferences` and `run_capture` (the device's samples, eight hex digits each).
function(run_music name prefs frames)
  set(data ${OUTPUT}/${name}-data)
  file(REMOVE_RECURSE ${data})
  file(MAKE_DIRECTORY ${data}/brambleton)
  if(NOT prefs STREQUAL "")
    file(WRITE ${data}/brambleton/PlayerPrefs.json "${prefs}\n")
  endif()
  set(raw ${OUTPUT}/${name}.raw)
  file(REMOVE ${raw})
  set(ENV{XDG_DATA_HOME} ${data})
  set(ENV{SDL_AUDIODRIVER} disk)
  set(ENV{SDL_DISKAUDIOFILE} ${raw})
  run_headless("the music run ${name}" ${OUTPUT}/${name}.txt ${OUTPUT}/${name}.png --size 320x240 --frames ${frames})
  set(output "${run_output}")
  # What the run printed while it played; the shutdown's own order of teardown is not this check's.
  string(FIND "${output}" "applicationWillTerminate" end)
  string(SUBSTRING "${output}" 0 ${end} played)
  expect_absent("the music run ${name}" "${played}" "Exception" "Error calling" "no AudioListener found"
                "Did not find resource")
  if(NOT EXISTS ${raw})
    message(FATAL_ERROR "the music run ${name} wrote no capture")
  endif()
  file(READ ${data}/brambleton/PlayerPrefs.json preferences)
  file(READ ${raw} hex HEX)
  string(REGEX MATCHALL "........" samples "${hex}")
  set(run_output "${output}" PARENT_SCOPE)
  set(run_preferences "${preferences}" PARENT_SCOPE)
  set(run_capture "${samples}" PARENT_SCOPE)
endfunction()

# The source's lines of the run, one entry each.
function(music_lines output result)
  string(REGEX MATCHALL "MusicSource: [^\n]*" lines "${output}")
  set(${result} "${lines}" PARENT_SCOPE)
endfunction()

function(expect_line name lines line)
  list(FIND lines "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the music run ${name} did not log \"${line}\"; it logged: ${lines}")
  endif()
endfunction()

function(expect_preference name preferences value)
  if(NOT preferences MATCHES "\"musicPlayerPrefVolume\": ${value}[,\n ]")
    message(FATAL_ERROR "the music run ${name} left the music volume preference not at ${value}:\n${preferences}")
  endif()
endfunction()

run_music(title "" 150)
music_lines("${run_output}" lines)
expect_line(title "${lines}" "MusicSource: TitleMusic playing True volume 1.00")
expect_preference(title "${run_preferences}" "1\\.0")
# A little-endian float of magnitude 2^-7 to 2 has its last byte 3c-3f (bc-bf negative).
set(loud ${run_capture})
list(FILTER loud INCLUDE REGEX "^......[3b][c-f]$")
list(LENGTH loud loud_count)
list(LENGTH run_capture sample_count)
if(loud_count EQUAL 0)
  message(FATAL_ERROR "the title's music was not heard: none of ${sample_count} captured samples reaches 2^-7")
endif()

run_music(silent "{\"musicPlayerPrefVolume\": 0.0}" 150)
music_lines("${run_output}" lines)
if(NOT lines STREQUAL "MusicSource: TitleMusic playing True volume 0.00")
  message(FATAL_ERROR "at music volume 0 the source logged ${lines}, not only the title's track at 0.00")
endif()
expect_preference(silent "${run_preferences}" "0\\.0")
set(sound ${run_capture})
list(FILTER sound EXCLUDE REGEX "^000000[08]0$")
list(LENGTH sound sound_count)
list(LENGTH run_capture sample_count)
if(sample_count EQUAL 0 OR NOT sound_count EQUAL 0)
  message(FATAL_ERROR "at music volume 0, ${sound_count} of ${sample_count} captured samples were not silent")
endif()

run_music(level "{\"DevStartScene\": \"gameplay\", \"DevStartLevel\": \"Rooms\"}" 120)
music_lines("${run_output}" lines)
expect_line(level "${lines}" "MusicSource: meadow playing True volume 1.00")
foreach(place "map:MapMusic" "cinema_end:EndingMusic")
  string(REPLACE ":" ";" place "${place}")
  list(GET place 0 scene)
  list(GET place 1 track)
  run_music(${scene} "{\"DevStartScene\": \"${scene}\"}" 90)
  music_lines("${run_output}" lines)
  expect_line(${scene} "${lines}" "MusicSource: ${track} playing True volume 1.00")
endforeach()
