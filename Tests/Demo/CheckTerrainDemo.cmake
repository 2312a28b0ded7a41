# The terrain demo bundle at 256x256 after 10 frames of 1/30 s. The camera looks straight down
# (orthographic, size 64, at (64, 60, 64)), so world (x, z) is pixel (2x, 256 - 2z). The terrain
# draws its green and grey layers west and east, the tree at (64, 52) as its red mesh (12 from
# the camera), the one at (112, 112) as a billboard from the imposter atlas (68 away, beyond the
# cross-fade); the probe logs the height and the ray hit at (64.5, 10) and the active terrains.
# Nothing is logged but the start-up lookups of subsystems not built yet; the dump of the file
# holding the asset shows its fields in their stored order.
#   cmake -DPROGRAM=<brambleton> -DDUMP=<serialized_dump> -DIMAGE_COMPARE=<image_compare>
#         -DOUTPUT=<folder> -DBUNDLE=<build/Demos/Terrain> -P CheckTerrainDemo.cmake
file(MAKE_DIRECTORY ${OUTPUT})
set(screenshot ${OUTPUT}/terrain.png)
file(REMOVE ${screenshot})
# Every frame is drawn (no --draw-shots-only): the last frame's picture holds what earlier frames drew.
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --frames 10 --frame-time 0.0333333 --size 256x256
                        --screenshot ${screenshot}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 100)
if(NOT status EQUAL 0 OR NOT EXISTS ${screenshot})
  message(FATAL_ERROR "the terrain demo did not run 10 frames (status ${status}):\n${output}")
endif()

# A log entry ends with its location line; its message is the line before (or the one before a
# line holding one space, or a script's stack line such as "TerrainProbe:Start()").
string(REPLACE ";" "<semicolon>" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(previous "")
set(before_previous "")
set(third "")
set(unexpected "")
foreach(line IN LISTS lines)
  if(line MATCHES "^\\((Error: -?[0-9]+ )?Filename: .* Line: -?[0-9]+\\)$")
    set(entry "${previous}")
    set(earlier "${third}")
    if(entry STREQUAL " ")
      set(entry "${before_previous}")
    else()
      set(earlier "${before_previous}")
    endif()
    if(entry MATCHES "^[A-Za-z]+:[A-Za-z]+\\(\\)$")
      set(entry "${earlier}")
    endif()
    if(NOT entry MATCHES "^Unable to find (type|method) " AND NOT entry MATCHES "^Terrain (height|hit) "
       AND NOT entry MATCHES "^Active terrains ")
      string(APPEND unexpected "    ${entry}\n")
    endif()
  endif()
  set(third "${before_previous}")
  set(before_previous "${previous}")
  set(previous "${line}")
endforeach()
if(NOT unexpected STREQUAL "")
  message(FATAL_ERROR "the terrain demo logged:\n${unexpected}")
endif()

execute_process(COMMAND ${DUMP} ${BUNDLE}/Data/mainData
  RESULT_VARIABLE dump_status OUTPUT_VARIABLE dump ERROR_VARIABLE dump_errors TIMEOUT 60)
if(NOT dump_status EQUAL 0)
  message(FATAL_ERROR "serialized_dump failed (status ${dump_status}):\n${dump_errors}")
endif()
# The fields in their stored order, each found after the one before it.
set(fields "\"m_Name\": \"DemoTerrain\"" m_SplatDatabase m_Splats m_AlphaTextures m_AlphamapResolution
  m_BaseMapResolution m_DetailDatabase m_Patches m_DetailPrototypes m_PatchCount m_PatchSamples
  m_RandomRotations WavingGrassTint m_WavingGrassStrength m_WavingGrassAmount m_WavingGrassSpeed
  m_TreeInstances m_TreePrototypes m_PreloadTextureAtlasData m_Heightmap m_Heights m_PrecomputedError
  m_MinMaxPatchHeights m_DefaultPhysicMaterial m_Width m_Height m_Levels m_Scale)
set(rest "${dump}")
foreach(field IN LISTS fields)
  if(NOT field MATCHES "^\"")
    set(field "\"${field}\"")
  endif()
  string(FIND "${rest}" "${field}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the dump of ${BUNDLE}/Data/mainData lacks ${field} after the fields before it")
  endif()
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()

string(REPLACE ";" "\n" log "${lines}")
foreach(wanted "Terrain height 6.45" "Terrain hit 6.45 uv (0.50, 0.08)" "Active terrains 1")
  string(FIND "${log}" "${wanted}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the terrain demo did not log \"${wanted}\":\n${output}")
  endif()
endforeach()

# x y r g b a, then the tolerance per channel: the billboard's texels are filtered from the atlas.
foreach(pixel "40 236 0 160 0 255 1" "216 236 128 128 128 255 1" "128 152 200 0 0 255 1" "224 32 200 0 0 255 8")
  separate_arguments(values UNIX_COMMAND "${pixel}")
  list(GET values 6 tolerance)
  list(SUBLIST values 0 6 expected)
  execute_process(COMMAND ${IMAGE_COMPARE} --expect-pixel ${expected} ${screenshot}
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(compare_status EQUAL 1 AND tolerance GREATER 1
     AND difference MATCHES "is ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+), expected")
    set(got ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
    set(compare_status 0)
    foreach(channel 0 1 2 3)
      list(GET got ${channel} value)
      math(EXPR wanted_index "${channel} + 2")
      list(GET values ${wanted_index} wanted)
      math(EXPR off "${value} - ${wanted}")
      if(off LESS -${tolerance} OR off GREATER ${tolerance})
        set(compare_status 1)
      endif()
    endforeach()
  endif()
  if(NOT compare_status EQUAL 0)
    message(FATAL_ERROR "the terrain demo's screenshot ${screenshot}: ${difference}")
  endif()
endforeach()
message("the terrain demo drew its terrain, trees and probe lines; the dump lists its fields in order")
