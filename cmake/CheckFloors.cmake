# Keeps the game's folders floors: a source file in game/<floor> includes only its own floor and
# the floors below it, and engine/ includes nothing of game/. Every folder of game/ must be a
# floor. Run as a script (CTest runs it as Floors.Hold):
#
#   cmake -DROOT=<source folder> -DFLOORS=data,services,... -P cmake/CheckFloors.cmake
#
# FLOORS lists the floors lowest first, by commas (ZV_GAME_FLOORS in the top CMakeLists.txt).
# Each file that breaks the rule is named with its include, and the script fails.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT FLOORS)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -DFLOORS=<floors, lowest first> -P CheckFloors.cmake")
endif()
get_filename_component(ROOT ${ROOT} ABSOLUTE)
string(REPLACE "," ";" FLOORS "${FLOORS}")

set(include_regex "^[ \t]*#[ \t]*include[ \t]*[<\"]game/[^>\"]*[>\"]")
set(faults "")

# The game includes of one file, as "game/<folder>/<rest>" entries.
function(game_includes file out)
  file(STRINGS ${file} lines REGEX "${include_regex}")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "game/[^>\"]*" path "${line}")
    list(APPEND found "${path}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(sources_of folder out)
  file(GLOB_RECURSE found LIST_DIRECTORIES false
       ${folder}/*.h ${folder}/*.hpp ${folder}/*.cpp ${folder}/*.cc ${folder}/*.inl)
  list(SORT found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Every folder of game/ is a floor.
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${ROOT}/game ${ROOT}/game/*)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${ROOT}/game/${folder})
    list(FIND FLOORS ${folder} rank)
    if(rank EQUAL -1)
      list(APPEND faults "game/${folder}/ is no floor: place it in ZV_GAME_FLOORS (CMakeLists.txt)")
    endif()
  endif()
endforeach()

# Each floor includes only itself and the floors below.
foreach(floor IN LISTS FLOORS)
  list(FIND FLOORS ${floor} rank)
  sources_of(${ROOT}/game/${floor} files)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH shown ${ROOT} ${file})
    game_includes(${file} includes)
    foreach(include IN LISTS includes)
      string(REGEX MATCH "^game/([^/]+)/" unused "${include}")
      set(target ${CMAKE_MATCH_1})
      list(FIND FLOORS "${target}" target_rank)
      if(target_rank EQUAL -1)
        list(APPEND faults "${shown} includes ${include}, which is on no floor")
      elseif(target_rank GREATER rank)
        list(APPEND faults "${shown} includes ${include}: ${target} stands above ${floor}")
      endif()
    endforeach()
  endforeach()
endforeach()

# The engine knows nothing of the game.
sources_of(${ROOT}/engine files)
foreach(file IN LISTS files)
  file(RELATIVE_PATH shown ${ROOT} ${file})
  game_includes(${file} includes)
  foreach(include IN LISTS includes)
    list(APPEND faults "${shown} includes ${include}: the engine never includes the game")
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults n)
  list(JOIN faults "\n  " shown)
  list(JOIN FLOORS " < " order)
  message(FATAL_ERROR "The floors do not hold (${n} faults; engine < ${order}):\n  ${shown}")
endif()
list(JOIN FLOORS " < " order)
message(STATUS "The floors hold: engine < ${order}")
