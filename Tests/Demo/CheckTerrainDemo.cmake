# The terrain demo bundle: its terrain asset loads with the level in three headless frames and
# nothing is logged but the start-up lookups of subsystems not built yet; the dump of the file
# holding it shows the asset's fields in their stored order.
#   cmake -DPROGRAM=<brambleton> -DDUMP=<serialized_dump> -DBUNDLE=<build/Demos/Terrain> -P CheckTerrainDemo.cmake
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --frames 3 --frame-time 0.0333333
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 100)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the terrain demo did not run 3 frames (status ${status}):\n${output}")
endif()

# A log entry ends with its location line; its message is the line before (or the one before a
# line holding one space).
string(REPLACE ";" "<semicolon>" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(previous "")
set(before_previous "")
set(unexpected "")
foreach(line IN LISTS lines)
  if(line MATCHES "^\\((Error: -?[0-9]+ )?Filename: .* Line: -?[0-9]+\\)$")
    set(entry "${previous}")
    if(entry STREQUAL " ")
      set(entry "${before_previous}")
    endif()
    if(NOT entry MATCHES "^Unable to find (type|method) ")
      string(APPEND unexpected "    ${entry}\n")
    endif()
  endif()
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
message("the terrain demo loaded its asset; the dump lists its fields in order")
