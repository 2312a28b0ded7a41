# Runs the layer drawer on a small table: the game's areas in rows, an area on the row above the
# highest it reaches, areas stated as one layer drawn as one, and every pair of which neither
# reaches the other either on one row or named under the lower one's row; areas outside the game
# are left out. A document whose drawing differs fails the check, naming the command that redraws it;
# rewritten, it keeps the lines around the drawing and then passes.
#
# Usage: cmake -DDRAWER=<DrawIncludeLayers> -DWORK=<scratch folder> -P this
file(REMOVE_RECURSE ${WORK})
set(table ${WORK}/layers.txt)
file(WRITE ${table} "Kits:\nGame/Low:\nGame/Side:\nGame/Mid: Game/Low Kits\nGame/Top: Game/Mid\n"
                    "Game/Ring: Game/Twin\nGame/Twin: Game/Ring Game/Low\none layer: Game/Ring Game/Twin\n")
set(begin "<!-- drawn by scripts/draw-layers from docs/layers.txt: edit the table, not the drawing -->")
set(end "<!-- end of the drawing by scripts/draw-layers -->")
set(document ${WORK}/document.md)
file(WRITE ${document} "before\n${begin}\nan old drawing\n${end}\nafter\n")
set(expected "before\n${begin}\n```\n"
             "  Game/Top\n"
             "  Game/Mid  Game/Ring+Game/Twin\n"
             "      Game/Ring+Game/Twin and Game/Top: neither includes the other\n"
             "  Game/Low  Game/Side\n"
             "      Game/Side and Game/Mid, Game/Ring+Game/Twin, Game/Top: neither includes the other\n"
             "```\n${end}\nafter\n")
string(CONCAT expected ${expected})

set(failures "")
execute_process(COMMAND ${DRAWER} ${table} ${document} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 1 OR NOT output MATCHES "differs from .*; run scripts/draw-layers to redraw it")
  string(APPEND failures "an old drawing was not reported as differing (${result}):\n${output}\n")
endif()
execute_process(COMMAND ${DRAWER} --write ${table} ${document} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
file(READ ${document} rewritten)
if(NOT result EQUAL 0 OR NOT rewritten STREQUAL expected)
  string(APPEND failures "the rewritten document (${result}) ${output}is\n${rewritten}instead of\n${expected}")
endif()
execute_process(COMMAND ${DRAWER} ${table} ${document} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  string(APPEND failures "the redrawn document was refused (${result}):\n${output}\n")
endif()
file(WRITE ${document} "before\n${begin}\nno end\n")
execute_process(COMMAND ${DRAWER} ${table} ${document} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 2 OR NOT output MATCHES "no line")
  string(APPEND failures "a document without the end line was not refused (${result}):\n${output}\n")
endif()
file(REMOVE_RECURSE ${WORK})
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
