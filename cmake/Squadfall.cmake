# Shared build helpers: every library and program of our own goes through these
# so warnings, sanitizers and include roots are the same everywhere.

set(SF_SOURCE_ROOT "${CMAKE_SOURCE_DIR}")

function(sf_apply_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(SF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# sf_add_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library whose headers are included as "engine/<module>/X.h" or "game/<part>/X.h".
function(sf_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${SF_SOURCE_ROOT}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  sf_apply_warnings(${name})
endfunction()

# sf_add_test(<name> SOURCES ... DEPS ... [LABELS ...])
# One GoogleTest executable; each TEST becomes its own CTest entry.
function(sf_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  sf_apply_warnings(${name})
  include(GoogleTest)
  set(properties ENVIRONMENT "SF_CONTENT_DIR=${SF_SOURCE_ROOT}/content")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# sf_add_bench(<name> SOURCES ... DEPS ...)
function(sf_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} sf_bench_allocation_counter benchmark::benchmark)
  sf_apply_warnings(${name})
endfunction()

# Adds every immediate subfolder of the current source folder that has a CMakeLists.txt,
# in name order, so a new module only needs its own folder.
function(sf_add_subfolders)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
