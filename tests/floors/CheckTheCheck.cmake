# The floor check shown a tree that breaks each of its rules once (broken/): it must fail and
# name every faulty file with its include, and nothing that keeps the rules.
#
#   cmake -DCHECK=<cmake/CheckFloors.cmake> -P CheckTheCheck.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_LIST_DIR}/broken -DFLOORS=data,physics,run
                        -P ${CHECK}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(APPEND out "${err}")
if(code EQUAL 0)
  message(FATAL_ERROR "The check passed a tree that breaks the floors:\n${out}")
endif()

set(expected
    "game/loose/ is no floor"
    "game/data/Model.h includes game/run/Game.h: run stands above data"
    "game/physics/Body.cpp includes game/run/Game.h: run stands above physics"
    "game/physics/Body.cpp includes game/attic/Old.h, which is on no floor"
    "engine/core/Core.h includes game/data/Model.h: the engine never includes the game"
    # Includes of the own floor and of lower ones are no faults.
    "(5 faults; engine < data < physics < run)")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check did not say \"${line}\":\n${out}")
  endif()
endforeach()
message(STATUS "The check names each broken include")
