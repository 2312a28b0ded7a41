# One replay of the game: a scripted input feed with its checks, in one file
# (Assets/Demos/Game/replays/<name>.json). The program reads the file as its input feed and passes
# over "checks"; this script reads "checks", prepares a fresh persistent-data folder, runs the
# program headless on the bundle and checks what the run left. The checks (all optional but
# "frames"):
#   "frames": N                 the run's length (--frames N); frames step by the feed's frameTime
#   "size": "WxH"               the view in pixels (default 320x240)
#   "status": S                 the exit status the run must end with (default 0)
#   "after": "<replay>"         start from a copy of the data folder that replay left (its test
#                               must run first: the registration makes it a fixture)
#   "slots": {"1": "<file>"}    Saves/<file> copied in as Documents/save1.txt before the run
#   "slotTexts": {"2": "<text>"} the text itself written as Documents/save2.txt (damaged slots)
#   "preferences": {...}        written as the preferences file before the run
#   "log": ["...", ...]         lines that must come in this order (others may come between)
#   "once": ["...", ...]        lines that must come exactly once
#   "counts": {"...": N}        lines that must come exactly N times
#   "absent": ["...", ...]      texts that must not come at all, beside those refused in every
#                               run (REPLAY_ABSENT in ReplayAbsent.cmake: "Exception", ...)
#   "screenshots": {"<name>": N} frame N written and compared with replays/<replay>/<name>.png
#                               within 1 per channel
#   "pixelShots": {"<name>": N} frame N written for named pixels only, no golden image (a picture
#                               whose art is still changing elsewhere)
#   "darkShots": {"<name>": N}  frame N written and wholly black (0, 0, 0): a frame between two
#                               scenes, where black is all there is to show (the blank check
#                               below is not for these); a shorter size's run takes those it reaches
#   "lastShot": "<name>"        the last frame written by --screenshot (as the run ends, whichever
#                               way), for named pixels only
#   "pixels": [["<what>", "<screenshot>", x, y, r, g, b, a], ...]  named pixels of a screenshot
#   "regions": [{"what": "...", "shot": "<screenshot>", "box": [x, y, w, h], ...}, ...]
#                               what a box of a screenshot holds, counted: with "colour": [r, g, b]
#                               (and "within": n, default 40, per channel) the pixels near that
#                               colour (text of a label, a selection's frame), at least "atLeast"
#                               (default 1, or 0 with "atMost") and at most "atMost"; without a colour the different
#                               colours it holds, at least "atLeast" (default 2: nothing blank)
#   "sizes": {"WxH": {...} | "<another size>", ...}
#                               more sizes the same feed runs at, each the CTest
#                               "Replay.<name>@WxH" (a run of its own, side by side with the
#                               others): every check above holds there too but the golden images,
#                               "pixels" and "regions", which are the replay's own size's; the
#                               size's object gives its own "pixels" and "regions" (and
#                               "pixelShots" taken there beside the replay's) and may replace any
#                               other check. A size given as another size's name takes that one's
#                               object (a tall window turned to landscape draws what the wide one
#                               does). A size's "frames" below the replay's ends that run sooner:
#                               it takes the screenshots up to there, and the whole run's "log",
#                               "once", "counts" and "files" are not checked there (unless the
#                               size gives its own). A replay with screenshots always runs at the
#                               default size 1334x750 too, listed or not.
#                               Every screenshot, at every size, holds more than one colour.
#   "files": {"<path>": {"exists": false} | {"contains": ["...", ...]} | {"lacks": ["...", ...]} |
#                       {"unchanged": true} | {"keptFrom": "<path>"}}
#                               files under the data folder's brambleton/ after the run;
#                               "unchanged": byte-equal to what the run started with; "keptFrom":
#                               byte-equal to what the other file held when the run started
# The run's log, screenshots and data folder are kept in OUTPUT.
#   cmake -DPROGRAM=<brambleton> -DBUNDLE=<build/Demos/Game> -DREPLAY=<replays/name.json>
#         -DIMAGE_COMPARE=<image_compare> -DOUTPUT=<folder> [-DUPDATE_GOLDEN=ON] -P CheckReplay.cmake
#   -DUPDATE_GOLDEN=ON writes the screenshots over the golden images (scripts/golden) once every
#                      other check has passed.
#   -DCHANGE_PIXEL=ON  compares each screenshot with a copy of its golden image that has pixel (10, 10)
#                      changed by 2 (the check's own test: the comparison must fail).
#   -DREFUSED_AT=<line> the replay is broken there: the run must end with status 2 before anything
#                      starts, naming the file and that line ("brambleton: <file>:<line>: <reason>").
#   -DSIZE=WxH         the run at one of the replay's "sizes" (kept in OUTPUT/<name>@WxH).
#   -DDRAW_EVERY_FRAME=ON draws every frame, not only the screenshots' (--draw-shots-only): the full
#                      way, for comparing the two.
#   -DRUN_NAME=<name>  keeps the run in OUTPUT/<name> instead of the replay's own name.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ReplayAbsent.cmake)

foreach(required PROGRAM BUNDLE REPLAY IMAGE_COMPARE OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "CheckReplay.cmake needs -D${required}=...")
  endif()
endforeach()
get_filename_component(replay_name ${REPLAY} NAME_WE)
get_filename_component(replays_folder ${REPLAY} DIRECTORY)
get_filename_component(saves_folder ${replays_folder}/../Saves ABSOLUTE)
set(golden_folder ${replays_folder}/${replay_name})
set(run_name ${replay_name})
if(DEFINED SIZE)
  set(run_name ${replay_name}@${SIZE})
endif()
if(DEFINED RUN_NAME)
  set(run_name ${RUN_NAME})
endif()
set(run_folder ${OUTPUT}/${run_name})
set(data ${run_folder}/data)
set(app ${data}/brambleton)

# Reports a failure, its parts joined and unwrapped (a fatal message is re-wrapped at 80 columns), and stops.
function(replay_fail)
  string(JOIN "" text ${ARGV})
  message("${text}")
  message(FATAL_ERROR "the replay ${run_name} failed")
endfunction()

# Adds the named frames of a "pixelShots" object to the screenshots object in the variable `into`.
function(replay_add_shots into frames)
  set(shots "${${into}}")
  string(JSON count LENGTH "${frames}")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON name MEMBER "${frames}" ${i})
      string(JSON frame GET "${frames}" ${name})
      string(JSON shots SET "${shots}" ${name} ${frame})
    endforeach()
  endif()
  set(${into} "${shots}" PARENT_SCOPE)
endfunction()

# Removes from the object of named frames in the variable `shots_variable` those past frame
# `last_frame`.
function(replay_drop_late_shots shots_variable last_frame)
  set(kept "${${shots_variable}}")
  string(JSON count LENGTH "${kept}")
  set(late_shots)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON name MEMBER "${kept}" ${i})
      string(JSON frame GET "${kept}" ${name})
      if(frame GREATER last_frame)
        list(APPEND late_shots ${name})
      endif()
    endforeach()
  endif()
  foreach(name IN LISTS late_shots)
    string(JSON kept REMOVE "${kept}" ${name})
  endforeach()
  set(${shots_variable} "${kept}" PARENT_SCOPE)
endfunction()

if(DEFINED REFUSED_AT)
  file(REMOVE_RECURSE ${run_folder})
  file(MAKE_DIRECTORY ${data})
  set(ENV{XDG_DATA_HOME} ${data})
  execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --size 320x240 --frames 10 --input ${REPLAY}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 60)
  file(WRITE ${run_folder}/output.txt "${output}")
  string(FIND "${output}" "brambleton: ${REPLAY}:${REFUSED_AT}: " named)
  string(FIND "${output}" "applicationDidFinishLaunching" started)
  if(NOT status EQUAL 2 OR named EQUAL -1 OR NOT started EQUAL -1)
    replay_fail("the broken replay ${replay_name} ended with status ${status}, not 2 with its line ${REFUSED_AT} "
                "before the start:\n${output}")
  endif()
  return()
endif()

file(READ ${REPLAY} replay_text)
# A file that does not parse still goes to the program, which names its line; only then is its
# missing "checks" a fault of its own.
string(JSON checks ERROR_VARIABLE no_checks GET "${replay_text}" checks)
if(no_checks)
  set(checks "{\"frames\": 10, \"status\": 2}")
endif()

# At one of the replay's other sizes, its checks are the replay's own with that size's laid over
# them; the golden images and named pixels belong to the replay's own size.
if(DEFINED SIZE AND NOT no_checks)
  string(JSON size_checks ERROR_VARIABLE no_size GET "${checks}" sizes ${SIZE})
  if(no_size)
    set(size_checks "{}")
    if(NOT SIZE STREQUAL "1334x750")
      message(FATAL_ERROR "${REPLAY} lists no size ${SIZE}")
    endif()
  else()
    string(JSON size_type TYPE "${checks}" sizes ${SIZE})
    if(size_type STREQUAL "STRING")
      string(JSON size_checks ERROR_VARIABLE no_size GET "${checks}" sizes ${size_checks})
      if(no_size)
        message(FATAL_ERROR "${REPLAY}: the size ${SIZE} takes the checks of a size it does not list")
      endif()
    endif()
  endif()
  # The screenshots are taken at the same frames, for the size's own checks only.
  string(JSON shots ERROR_VARIABLE no_shots GET "${checks}" screenshots)
  if(no_shots)
    set(shots "{}")
  endif()
  string(JSON pixel_shot_frames ERROR_VARIABLE no_pixel_shots GET "${checks}" pixelShots)
  if(NOT no_pixel_shots)
    replay_add_shots(shots "${pixel_shot_frames}")
  endif()
  # A size may take more screenshots of its own.
  string(JSON own_shots ERROR_VARIABLE no_own_shots GET "${size_checks}" pixelShots)
  if(NOT no_own_shots)
    replay_add_shots(shots "${own_shots}")
    string(JSON size_checks REMOVE "${size_checks}" pixelShots)
  endif()
  foreach(own IN ITEMS sizes pixels regions screenshots)
    string(JSON checks ERROR_VARIABLE not_there REMOVE "${checks}" ${own})
  endforeach()
  # A shorter run at this size checks what it reaches: the whole run's lines and files are not its.
  string(JSON whole_frames GET "${checks}" frames)
  string(JSON size_frames ERROR_VARIABLE not_there GET "${size_checks}" frames)
  if(NOT not_there AND size_frames LESS whole_frames)
    foreach(whole IN ITEMS log once counts files)
      string(JSON checks ERROR_VARIABLE not_there REMOVE "${checks}" ${whole})
    endforeach()
    replay_drop_late_shots(shots ${size_frames})
    string(JSON dark ERROR_VARIABLE no_dark GET "${checks}" darkShots)
    if(NOT no_dark)
      replay_drop_late_shots(dark ${size_frames})
      string(JSON checks SET "${checks}" darkShots "${dark}")
    endif()
  endif()
  string(JSON checks SET "${checks}" pixelShots "${shots}")
  string(JSON count LENGTH "${size_checks}")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON name MEMBER "${size_checks}" ${i})
      string(JSON type TYPE "${size_checks}" ${name})
      string(JSON value GET "${size_checks}" ${name})
      if(type STREQUAL "STRING")
        set(value "\"${value}\"")
      endif()
      string(JSON checks SET "${checks}" ${name} "${value}")
    endforeach()
  endif()
  string(JSON checks SET "${checks}" size "\"${SIZE}\"")
endif()

# The value at the path under "checks", or `fallback` when it is not there.
function(replay_get result fallback)
  string(JSON value ERROR_VARIABLE missing GET "${checks}" ${ARGN})
  if(missing)
    set(value "${fallback}")
  endif()
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

# The indices of the list at the path under "checks" (none when it is not there or empty).
function(replay_indices result)
  set(indices)
  string(JSON count ERROR_VARIABLE missing LENGTH "${checks}" ${ARGN})
  if(NOT missing AND count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      list(APPEND indices ${i})
    endforeach()
  endif()
  set(${result} "${indices}" PARENT_SCOPE)
endfunction()

# The members of the object at the path under "checks" (none when it is not there).
function(replay_members result)
  set(names)
  replay_indices(indices ${ARGN})
  foreach(i IN LISTS indices)
    string(JSON name MEMBER "${checks}" ${ARGN} ${i})
    list(APPEND names "${name}")
  endforeach()
  set(${result} "${names}" PARENT_SCOPE)
endfunction()

replay_get(frames "" frames)
if(frames STREQUAL "")
  replay_fail("${REPLAY}: its checks name no \"frames\"")
endif()
replay_get(size "320x240" size)
replay_get(expected_status 0 status)

# A fresh data folder: another replay's, or an empty one with the slots and preferences given.
file(REMOVE_RECURSE ${run_folder})
file(MAKE_DIRECTORY ${app}/Documents)
replay_get(after "" after)
if(NOT after STREQUAL "")
  if(NOT EXISTS ${OUTPUT}/${after}/data/brambleton)
    replay_fail("the replay ${replay_name} starts after ${after}, which has not run")
  endif()
  file(COPY ${OUTPUT}/${after}/data/brambleton DESTINATION ${data})
endif()
replay_members(slots slots)
foreach(slot IN LISTS slots)
  replay_get(save_file "" slots ${slot})
  configure_file(${saves_folder}/${save_file} ${app}/Documents/save${slot}.txt COPYONLY)
endforeach()
replay_members(slot_texts slotTexts)
foreach(slot IN LISTS slot_texts)
  replay_get(text "" slotTexts ${slot})
  file(WRITE ${app}/Documents/save${slot}.txt "${text}")
endforeach()
replay_get(preferences "" preferences)
if(NOT preferences STREQUAL "")
  file(WRITE ${app}/PlayerPrefs.json "${preferences}\n")
endif()
# What every file looked like before the run, for "unchanged".
replay_members(file_paths files)
foreach(path IN LISTS file_paths)
  replay_get(kept_from "" files ${path} keptFrom)
  foreach(before IN ITEMS ${path} ${kept_from})
    if(EXISTS ${app}/${before})
      file(SHA256 ${app}/${before} before_${before})
    endif()
  endforeach()
endforeach()

set(screenshot_switches)
replay_members(screenshots screenshots)
replay_members(pixel_shots pixelShots)
foreach(name IN LISTS screenshots)
  replay_get(frame "" screenshots ${name})
  list(APPEND screenshot_switches --screenshot-at ${frame}:${run_folder}/${name}.png)
endforeach()
foreach(name IN LISTS pixel_shots)
  replay_get(frame "" pixelShots ${name})
  list(APPEND screenshot_switches --screenshot-at ${frame}:${run_folder}/${name}.png)
endforeach()
replay_members(dark_shots darkShots)
foreach(name IN LISTS dark_shots)
  replay_get(frame "" darkShots ${name})
  list(APPEND screenshot_switches --screenshot-at ${frame}:${run_folder}/${name}.png)
endforeach()
replay_get(last_shot "" lastShot)
if(NOT last_shot STREQUAL "")
  list(APPEND screenshot_switches --screenshot ${run_folder}/${last_shot}.png)
  list(APPEND pixel_shots ${last_shot})
endif()
# Only the frames written as screenshots are drawn: the others run whole, with the same log and
# save, but their pixels are never read. A run whose last shot is taken as it ends, whichever frame
# that is, draws every frame, as does DRAW_EVERY_FRAME.
set(draw_switches)
if(last_shot STREQUAL "" AND NOT DRAW_EVERY_FRAME)
  set(draw_switches --draw-shots-only)
endif()

set(ENV{XDG_DATA_HOME} ${data})
execute_process(COMMAND ${PROGRAM} --bundle ${BUNDLE} --headless --size ${size} --frames ${frames}
                        --input ${REPLAY} ${screenshot_switches} ${draw_switches}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 240)
file(WRITE ${run_folder}/output.txt "${output}")
if(NOT status EQUAL expected_status)
  replay_fail("the replay ${run_name} ended with status ${status}, not ${expected_status}:\n${output}")
endif()
if(no_checks)
  replay_fail("${REPLAY} has no \"checks\": ${no_checks}")
endif()

# Lines in order: each found after the one before it.
replay_indices(indices log)
set(rest "${output}")
foreach(i IN LISTS indices)
  replay_get(line "" log ${i})
  string(FIND "${rest}" "${line}" at)
  if(at EQUAL -1)
    replay_fail("the replay ${run_name} did not print \"${line}\" (in this order) "
                "(its log: ${run_folder}/output.txt):\n${output}")
  endif()
  string(LENGTH "${line}" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()

replay_indices(indices once)
foreach(i IN LISTS indices)
  replay_get(line "" once ${i})
  count_in(times "${output}" "${line}")
  if(NOT times EQUAL 1)
    replay_fail("the replay ${run_name} printed \"${line}\" ${times} times, not once:\n${output}")
  endif()
endforeach()

replay_members(counted counts)
foreach(line IN LISTS counted)
  replay_get(expected "" counts ${line})
  count_in(times "${output}" "${line}")
  if(NOT times EQUAL expected)
    replay_fail("the replay ${run_name} printed \"${line}\" ${times} times, not ${expected}:\n${output}")
  endif()
endforeach()

set(refused ${REPLAY_ABSENT})
if("$ENV{BRAMBLETON_REPLAY_NOISE}")
  list(APPEND refused ${REPLAY_NOISE})
endif()
replay_indices(indices absent)
foreach(i IN LISTS indices)
  replay_get(text "" absent ${i})
  list(APPEND refused "${text}")
endforeach()
expect_absent("the replay ${run_name}" "${output}" ${refused})

foreach(path IN LISTS file_paths)
  set(file ${app}/${path})
  replay_get(exists "" files ${path} exists)
  replay_get(unchanged "" files ${path} unchanged)
  if(exists STREQUAL "OFF" OR exists STREQUAL "false")
    if(EXISTS ${file})
      replay_fail("the replay ${run_name} left ${path}, which must not be there")
    endif()
    continue()
  endif()
  if(NOT EXISTS ${file})
    replay_fail("the replay ${run_name} left no ${path} under ${app}")
  endif()
  file(READ ${file} text)
  if(unchanged STREQUAL "ON" OR unchanged STREQUAL "true")
    file(SHA256 ${file} after_hash)
    if(NOT DEFINED before_${path} OR NOT after_hash STREQUAL before_${path})
      replay_fail("the replay ${run_name} changed ${path}:\n${text}")
    endif()
  endif()
  replay_get(kept_from "" files ${path} keptFrom)
  if(NOT kept_from STREQUAL "")
    file(SHA256 ${file} after_hash)
    if(NOT DEFINED before_${kept_from} OR NOT after_hash STREQUAL before_${kept_from})
      replay_fail("the replay ${run_name} left ${path} unlike what ${kept_from} held:\n${text}")
    endif()
  endif()
  replay_indices(indices files ${path} contains)
  foreach(i IN LISTS indices)
    replay_get(part "" files ${path} contains ${i})
    string(FIND "${text}" "${part}" found)
    if(found EQUAL -1)
      replay_fail("the replay ${run_name} left ${path} without \"${part}\":\n${text}")
    endif()
  endforeach()
  replay_indices(indices files ${path} lacks)
  foreach(i IN LISTS indices)
    replay_get(part "" files ${path} lacks ${i})
    string(FIND "${text}" "${part}" found)
    if(NOT found EQUAL -1)
      replay_fail("the replay ${run_name} left ${path} with \"${part}\":\n${text}")
    endif()
  endforeach()
endforeach()

foreach(name IN LISTS screenshots pixel_shots dark_shots)
  if(NOT EXISTS ${run_folder}/${name}.png)
    replay_fail("the replay ${run_name} wrote no screenshot ${name}:\n${output}")
  endif()
endforeach()

replay_indices(indices pixels)
foreach(i IN LISTS indices)
  set(values)
  foreach(k RANGE 2 7)
    replay_get(value "" pixels ${i} ${k})
    list(APPEND values ${value})
  endforeach()
  replay_get(what "" pixels ${i} 0)
  replay_get(shot "" pixels ${i} 1)
  list(JOIN values " " pixel)
  expect_pixels("the replay ${run_name}'s ${what}" ${IMAGE_COMPARE} ${run_folder}/${shot}.png "${pixel}")
endforeach()

# A frame between scenes shows black and nothing else: no backdrop, no HUD over nothing.
foreach(name IN LISTS dark_shots)
  execute_process(COMMAND ${IMAGE_COMPARE} --uniform 0 0 0 255 ${run_folder}/${name}.png
    RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    replay_fail("the replay ${run_name}'s dark frame ${name} (${run_folder}/${name}.png) is not black: ${said}")
  endif()
endforeach()

# Nothing blank: a frame of one colour shows nothing a player could read.
foreach(name IN LISTS screenshots pixel_shots)
  execute_process(COMMAND ${IMAGE_COMPARE} --count-colours ${run_folder}/${name}.png
    RESULT_VARIABLE status OUTPUT_VARIABLE count ERROR_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR count LESS 2)
    replay_fail("the replay ${run_name}'s screenshot ${name} (${run_folder}/${name}.png) is blank: ${count}")
  endif()
endforeach()

# What boxes of the screenshots hold.
replay_indices(indices regions)
foreach(i IN LISTS indices)
  replay_get(what "" regions ${i} what)
  replay_get(shot "" regions ${i} shot)
  set(box)
  foreach(k RANGE 3)
    replay_get(value "" regions ${i} box ${k})
    list(APPEND box ${value})
  endforeach()
  replay_get(colour "" regions ${i} colour)
  if(colour STREQUAL "")
    replay_get(at_least 2 regions ${i} atLeast)
    set(counting --count-colours ${box})
    set(counted "colours")
  else()
    set(rgb)
    foreach(k RANGE 2)
      replay_get(value "" regions ${i} colour ${k})
      list(APPEND rgb ${value})
    endforeach()
    replay_get(within 40 regions ${i} within)
    replay_get(at_most "" regions ${i} atMost)
    if(at_most STREQUAL "")
      replay_get(at_least 1 regions ${i} atLeast)
    else()
      replay_get(at_least 0 regions ${i} atLeast)
    endif()
    set(counting --count-near ${box} ${rgb} ${within})
    list(JOIN rgb " " rgb_text)
    set(counted "pixels near ${rgb_text}")
  endif()
  replay_get(at_most "" regions ${i} atMost)
  execute_process(COMMAND ${IMAGE_COMPARE} ${counting} ${run_folder}/${shot}.png
    RESULT_VARIABLE status OUTPUT_VARIABLE count ERROR_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(JOIN box " " box_text)
  if(NOT status EQUAL 0)
    replay_fail("the replay ${run_name}'s ${what} (${run_folder}/${shot}.png): ${count}")
  endif()
  set(wanted "at least ${at_least}")
  if(NOT at_most STREQUAL "")
    set(wanted "${wanted} and at most ${at_most}")
  endif()
  if(count LESS at_least OR (NOT at_most STREQUAL "" AND count GREATER at_most))
    replay_fail("the replay ${run_name}'s ${what}: the box ${box_text} of ${run_folder}/${shot}.png holds ${count} "
                "${counted}, not ${wanted}")
  endif()
endforeach()

if(DEFINED SIZE)
  return()
endif()
foreach(name IN LISTS screenshots)
  set(golden ${golden_folder}/${name}.png)
  if(UPDATE_GOLDEN)
    file(MAKE_DIRECTORY ${golden_folder})
    configure_file(${run_folder}/${name}.png ${golden} COPYONLY)
    message("wrote ${golden}")
    continue()
  endif()
  if(NOT EXISTS ${golden})
    replay_fail("the replay ${replay_name} has no golden image ${golden} (scripts/golden makes it)")
  endif()
  if(CHANGE_PIXEL)
    execute_process(COMMAND ${IMAGE_COMPARE} --change-pixel 10 10 ${golden} ${run_folder}/${name}-changed.png)
    set(golden ${run_folder}/${name}-changed.png)
  endif()
  execute_process(COMMAND ${IMAGE_COMPARE} ${golden} ${run_folder}/${name}.png
    RESULT_VARIABLE compare_status OUTPUT_VARIABLE difference ERROR_VARIABLE difference)
  if(NOT compare_status EQUAL 0)
    replay_fail("the replay ${replay_name}'s screenshot ${name} (${run_folder}/${name}.png) differs from "
                "${golden}: ${difference}")
  endif()
endforeach()
