# Helpers that keep each folder's CMakeLists short: a module is every .cpp in its folder.

set(ZV_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND ZV_WARNINGS -Wshadow=local)
endif()
# GCC 12 reports overflows and overlaps inside std::vector and std::string at -O3 that cannot happen.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ZV_WARNINGS -Wno-stringop-overflow -Wno-restrict)
endif()
if(ZV_WERROR)
  list(APPEND ZV_WARNINGS -Werror)
endif()

if(ZV_SANITIZE)
  add_compile_options(-fsanitize=${ZV_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZV_SANITIZE})
  # Checks of those left out again ("null", "alignment,vptr").
  if(ZV_SANITIZE_SKIP)
    add_compile_options(-fno-sanitize=${ZV_SANITIZE_SKIP})
  endif()
endif()

# Shared libraries must stay loaded even when nothing names a symbol of theirs.
add_link_options(-Wl,--no-as-needed)

function(zv_our_target target)
  target_compile_options(${target} PRIVATE ${ZV_WARNINGS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# zv_module(<name> [RECURSE] [FOLDER <dir>] DEPS <targets...>): a shared library of the
# sources of the folder (the current one unless FOLDER names another).
function(zv_module name)
  cmake_parse_arguments(ARG "RECURSE" "FOLDER" "DEPS" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_FOLDER}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_FOLDER}/*.cpp)
  endif()
  add_library(${name} SHARED ${sources})
  zv_our_target(${name})
  target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zv_test(<name> DEPS <targets...>): one GoogleTest program of the folder's *.cpp, run by CTest.
function(zv_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  zv_our_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zv_testsupport GTest::gtest GTest::gmock)
  # The test main (tests/support/TestMain.cpp) sets the headless environment itself.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# zv_bench(<name> <source> DEPS <targets...>): one Google Benchmark program.
function(zv_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  zv_our_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
