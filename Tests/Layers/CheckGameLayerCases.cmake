# Runs the include check on two-file trees against the real layer table, one tree per case: a file
# of the first game area including one of the second. An include down the layers passes; one up
# them must fail with its forbidden edge named.
#
# Usage: cmake -DCHECKER=<CheckIncludeLayers> -DLAYERS=<layers.txt> -DWORK=<scratch folder> -P this
set(cases
  # from         to           allowed
  "Game/World   Game/Time    yes"
  "Game/Presentation Game/Time yes"
  "Game/Time    Game/World   no"
  "Game/Enemies Game/Characters yes"
  "Game/Characters Game/Doodads/Base yes"
  "Game/Doodads/Base Game/Characters no"
  "Game/Doodads/Base Game/Doodads no"
  "Game/Doodads/Base Game/World no"
  "Game/Characters Game/Enemies no"
  "Game/Doodads Game/Enemies no"
  "Game/World   Game/Enemies no"
  "Game/Enemies Game/Visuals no"
  "Game/Interface Game/FrontEnd no"
  "Game/FrontEnd/Loading Game/Interface no"
  "Game/Scripting Game/FrontEnd no"
  "Game/Time    Game/Presentation no"
  "Game/Presentation Game/Enemies no"
  "Game/Presentation Game/Characters no"
  "Game/Input   Game/Characters no"
  "Game/Time    Game/Input   no"
  "Game/Input/debug Game/Characters yes"
  "Game/Loot    Game/Items   yes"
  "Game/Loot    Game/Characters no"
)
set(failures "")
set(index 0)
foreach(case IN LISTS cases)
  string(REGEX REPLACE " +" ";" fields "${case}")
  list(GET fields 0 from)
  list(GET fields 1 to)
  list(GET fields 2 allowed)
  set(tree ${WORK}/case${index})
  math(EXPR index "${index} + 1")
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${to}/Target.h "#pragma once\n")
  file(WRITE ${tree}/${from}/Source.h "#pragma once\n#include \"${to}/Target.h\"\n")
  execute_process(COMMAND ${CHECKER} ${tree} ${LAYERS} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(allowed STREQUAL "yes" AND NOT result EQUAL 0)
    string(APPEND failures "${from} -> ${to} was refused:\n${output}\n")
  elseif(allowed STREQUAL "no" AND (result EQUAL 0 OR NOT output MATCHES "forbidden edge ${from} -> ${to} "))
    string(APPEND failures "${from} -> ${to} was not reported as an upward include:\n${output}\n")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
