# Runs the include check on two-file trees, one tree per case: a file of the first module including
# one of the second. An include down the layers passes; one up them must fail with its forbidden
# edge named. The game's cases use the real layer table; the folder cases a small table of their own,
# where a sub-folder with its own line is allowed by its parent's name only when it stands below it.
# The circle cases give the check tables whose lines reach back to themselves: each fails naming its
# circle, unless the modules of the circle are stated as one layer.
#
# Usage: cmake -DCHECKER=<CheckIncludeLayers> -DLAYERS=<layers.txt> -DWORK=<scratch folder> -P this
set(game_cases
  # from         to           allowed
  "Game/World   Game/Time    yes"
  "Game/Presentation Game/Time yes"
  "Game/Time    Game/World   no"
  "Game/Enemies Game/Characters yes"
  "Game/Characters Game/DoodadBase yes"
  "Game/Characters Game/Doodads no"
  "Game/DoodadBase Game/Characters no"
  "Game/DoodadBase Game/Doodads no"
  "Game/DoodadBase Game/World no"
  "Game/Characters Game/Enemies no"
  "Game/Doodads Game/Enemies no"
  "Game/World   Game/Enemies no"
  "Game/Enemies Game/World   no"
  "Game/Enemies Game/Visuals no"
  "Game/Visuals Game/Enemies/Bosses no"
  "Game/Interface Game/FrontEnd no"
  "Game/Interface Game/Loading yes"
  "Game/Loading Game/Interface no"
  "Game/Loading Game/FrontEnd no"
  "Game/Scripting Game/FrontEnd no"
  "Game/Time    Game/Presentation no"
  "Game/Presentation Game/Enemies no"
  "Game/Presentation Game/Characters no"
  "Game/Input   Game/Characters no"
  "Game/Time    Game/Input   no"
  "Game/DeveloperTools Game/Characters yes"
  "Game/Characters Game/DeveloperTools no"
  "Game/Input   Game/DeveloperTools no"
  "Game/Loot    Game/Items   yes"
  "Game/Loot    Game/Characters no"
  # The areas the services were split into: each stands where its includes put it.
  "Game/Time    Game/Level   yes"
  "Game/Level   Game/Time    no"
  "Game/Input   Game/PropertyLists yes"
  "Game/PropertyLists Game/Input no"
  "Game/Loot    Game/Diagnostics yes"
  "Game/Diagnostics Game/Presentation no"
  "Game/Presentation Game/Math yes"
  "Game/Math    Game/Presentation no"
  "Game/Math    Game/Time    no"
  "Game/Places  Game/Level   no"
  "Game/Physics Game/Diagnostics no"
  "Game/Diagnostics Game/Math yes"
  "Game/Diagnostics Game/Input yes"
  "Game/Input   Game/Diagnostics no"
  "Game/Loading Game/DoodadBase yes"
  "Game/DoodadBase Game/Loading no"
  # Neighbours of one layer never include each other.
  "Game/Math    Game/Physics no"
  "Game/PropertyLists Game/Places no"
)
# Game/Area/Low stands below Game/Area and Game/Area/High above it; Game/Other lists Game/Area, Game/Top
# lists Game/Area/High.
set(folder_table ${WORK}/folders.txt)
file(WRITE ${folder_table} "Game/Area: Game/Area/Low\nGame/Area/Low:\nGame/Area/High: Game/Area\n"
                           "Game/Other: Game/Area\nGame/Top: Game/Area/High\n")
set(folder_cases
  "Game/Other   Game/Area    yes"
  "Game/Other   Game/Area/Low yes"
  "Game/Other   Game/Area/High no"
  "Game/Top     Game/Area/High yes"
  "Game/Area/Low Game/Area   no"
)
set(failures "")
set(index 0)
function(check_case table case)
  string(REGEX REPLACE " +" ";" fields "${case}")
  list(GET fields 0 from)
  list(GET fields 1 to)
  list(GET fields 2 allowed)
  set(tree ${WORK}/case${index})
  math(EXPR next "${index} + 1")
  set(index ${next} PARENT_SCOPE)
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${to}/Target.h "#pragma once\n")
  file(WRITE ${tree}/${from}/Source.h "#pragma once\n#include \"${to}/Target.h\"\n")
  execute_process(COMMAND ${CHECKER} ${tree} ${table} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(allowed STREQUAL "yes" AND NOT result EQUAL 0)
    string(APPEND failures "${from} -> ${to} was refused:\n${output}\n")
  elseif(allowed STREQUAL "no" AND (result EQUAL 0 OR NOT output MATCHES "forbidden edge ${from} -> ${to} "))
    string(APPEND failures "${from} -> ${to} was not reported as an upward include:\n${output}\n")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

foreach(case IN LISTS game_cases)
  check_case(${LAYERS} "${case}")
endforeach()
foreach(case IN LISTS folder_cases)
  check_case(${folder_table} "${case}")
endforeach()

# A circle in the table fails whatever the files include, naming it; stated as one layer, it passes.
set(circle_tree ${WORK}/circle)
file(WRITE ${circle_tree}/Game/Ring/Source.h "#pragma once\n")
set(circle_cases
  # table                                                               fails with
  "Game/Ring: Game/Top\nGame/Top: Game/Low\nGame/Low: Game/Ring\n|a circle in the layers: Game/Low -> Game/Ring -> Game/Top -> Game/Low "
  "Game/Ring: Game/Top\nGame/Top: Game/Ring\n|a circle in the layers: Game/Ring -> Game/Top -> Game/Ring "
  "Game/Ring: Game/Top\nGame/Top: Game/Ring\none layer: Game/Ring Game/Top\n|"
  "Game/Ring: Game/Top\nGame/Top: Game/Low\nGame/Low: Game/Ring\none layer: Game/Ring Game/Top\n|a circle in the layers: Game/Low -> Game/Ring -> Game/Low "
  "Game/Ring: Game/Low\nGame/Top: Game/Ring Game/Low\nGame/Low:\n|"
)
foreach(case IN LISTS circle_cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} text)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${case}" ${after} -1 expected)
  file(WRITE ${WORK}/circle.txt "${text}")
  execute_process(COMMAND ${CHECKER} ${circle_tree} ${WORK}/circle.txt RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(expected STREQUAL "" AND NOT result EQUAL 0)
    string(APPEND failures "the table\n${text}was refused:\n${output}\n")
  elseif(NOT expected STREQUAL "" AND (result EQUAL 0 OR NOT output MATCHES "${expected}"))
    string(APPEND failures "the table\n${text}was not reported with \"${expected}\":\n${output}\n")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
