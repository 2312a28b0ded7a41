# The program on written data holding a shader whose text does not parse: the data is built from
# SOURCE into BUNDLE/Data, three headless frames run, and the shader's warning comes exactly once.
#   cmake -DBUILDER=<demo_data_builder> -DPROGRAM=<brambleton> -DSOURCE=<folder> -DBUNDLE=<folder>
#         -P CheckBrokenShaderWarning.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${BUNDLE}")
execute_process(COMMAND "${BUILDER}" "${SOURCE}" "${BUNDLE}/Data" RESULT_VARIABLE built ERROR_VARIABLE notes)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the data was not written: ${notes}")
endif()
execute_process(COMMAND "${PROGRAM}" --bundle "${BUNDLE}" --headless --frames 3 --frame-time 0.0333333
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
string(APPEND output "${errors}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program ended with status ${status}:\n${output}")
endif()
set(warning "WARNING: Shader Unsupported: 'Test/Broken' - Setting to default shader.")
string(FIND "${output}" "${warning}" first)
if(first EQUAL -1)
  message(FATAL_ERROR "no line \"${warning}\" in:\n${output}")
endif()
math(EXPR after "${first} + 1")
string(SUBSTRING "${output}" ${after} -1 rest)
string(FIND "${rest}" "${warning}" second)
if(NOT second EQUAL -1)
  message(FATAL_ERROR "the warning came more than once:\n${output}")
endif()
message(STATUS "the broken shader's warning came once")
