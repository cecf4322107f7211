# One place for the flags every target of the game shares.

# TERRITORY_SANITIZE instruments every target of the tree (libraries, tests, the program) for memory
# errors and undefined behaviour; any UB report aborts, so the test that met it fails. Set for the
# whole tree rather than per target, so a library without our defaults cannot slip through
# uninstrumented. Benchmarks mean nothing in such a build: leave them off there.
if(TERRITORY_SANITIZE)
  if(TERRITORY_BUILD_BENCH)
    message(WARNING "TERRITORY_SANITIZE: the benchmarks' figures are meaningless in this build")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# -ffp-contract=off keeps float results identical between builds, so a seeded battle replays exactly.
function(territory_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion -ffp-contract=off)
endfunction()

# territory_library(name DEPS ... PRIVATE_DEPS ...): the library of one folder of src/, made of every
# .cpp file in that folder.
function(territory_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)  # a folder of headers only
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  territory_target_defaults(${name})
endfunction()
