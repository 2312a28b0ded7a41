# The game's music through the music service, heard on SDL's disk driver: the title's track at the
# title, a music volume of 0 in the preferences keeping the source at volume 0, a level's zone
# track in gameplay, and the world map's and the closing cinema's tracks.
add_test(NAME GameMusic
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brambleton> -DBUNDLE=${CMAKE_BINARY_DIR}/Demos/Game
          -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/GameMusic -P ${CMAKE_CURRENT_SOURCE_DIR}/Demo/CheckGameMusic.cmake)
set_tests_properties(GameMusic PROPERTIES ENVIRONMENT "EGL_PLATFORM=surfaceless" TIMEOUT 200)
