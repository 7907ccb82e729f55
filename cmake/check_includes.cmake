# cmake -DSOURCE_DIR=... -P check_includes.cmake: fails, naming the file and the line, when a file of
# engine/ or game/ includes a header of a folder that comes after its own in the layer order below
# (the order of the libraries in engine/CMakeLists.txt and game/CMakeLists.txt). Within that order
# no two folders can include each other, so there are no include cycles between folders.
set(layers
  engine/core engine/sdl engine/tasks engine/store engine/host engine/scene engine/physics engine/ui engine/audio
  engine/render engine/platform
  game/data game/rules game/frontend game/art game/board game/progress game/resolve game/specials game/aim game/bot game/editor game/scenes)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
  ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp)
set(faults "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[a-z]+/[a-z_]+" folder ${source})
  list(FIND layers ${folder} rank)
  if(rank EQUAL -1)
    string(APPEND faults "\n${source}: its folder ${folder} has no place in cmake/check_includes.cmake")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\"((engine|game)/[a-z_]+)/")
      continue()
    endif()
    set(included ${CMAKE_MATCH_1})
    list(FIND layers ${included} includedRank)
    if(includedRank GREATER rank)
      string(APPEND faults "\n${source}: ${line} (${included} is a layer above ${folder})")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes against the layer order:${faults}")
endif()
