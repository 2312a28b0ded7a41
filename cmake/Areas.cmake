# One target per top-level area; sources are globbed per area so parallel work on
# different modules never edits the same CMake file.
function(brambleton_glob_sources out_var)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.c
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND found ${dir_sources})
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()
