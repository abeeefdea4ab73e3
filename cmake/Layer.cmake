# lidoro_layer(NAME DIR [EXCLUDE subdir...]): a static library from every source under DIR.
# Sources are globbed so that a new class is one new file pair and no build-file edit.
function(lidoro_layer name dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC lidoro_options)
endfunction()

# lidoro_test(NAME DIR LIBS...): one GoogleTest executable for a layer, registered with ctest.
function(lidoro_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  if(NOT sources)
    # A layer without tests yet gets no executable; adding the first test file creates it.
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main lidoro_options)
  if("EnginePlatform" IN_LIST ARGN)
    # SDL's definitions: a precompiled header of its own.
    lidoro_precompile(${name} <gtest/gtest.h> <gmock/gmock.h>)
  elseif("TestSupport" IN_LIST ARGN)
    lidoro_precompile_reuse(${name} TestSupport)
  endif()
  set(layers ${ARGN})
  list(FILTER layers INCLUDE REGEX "^(Engine|Kerno|Corvel|Scripts)$")
  if(layers)
    # Every layer below the one under test, too.
    set(all Engine Kerno Corvel Scripts)
    list(GET layers -1 top)
    list(FIND all ${top} topIndex)
    list(SUBLIST all 0 ${topIndex} below)
    lidoro_link_layers_whole(${name} ${below} ${top})
  endif()
  # scripts/test also exports ALSOFT_DRIVERS=null; ctest takes one ENVIRONMENT entry here.
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen")
endfunction()

# Layer libraries register content classes and startup hooks from static initialisers that no
# other code calls, so the linker would drop those objects from the archives. An executable
# takes every object of its layers directly; the archives then add nothing twice.
function(lidoro_link_layers_whole target)
  foreach(layer IN LISTS ARGN)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${layer}>)
  endforeach()
endfunction()

# Precompiled headers: the standard, glm and JSON headers most sources include, parsed once per
# precompiled header instead of once per source. A precompiled header is only used with the flags
# it was made with: Engine (its own math flags) and Kerno have their own, Corvel and Scripts use
# Kerno's, the program and the benchmarks EnginePlatform's (SDL adds definitions), the tests
# TestSupport's, which adds GoogleTest.
# LIDORO_PCH=OFF builds without them (to check that every source includes what it uses).
set(LIDORO_PCH_HEADERS
    <algorithm> <any> <chrono> <cmath> <coroutine> <functional> <map> <memory> <optional> <set>
    <sstream> <string> <typeindex> <unordered_map> <vector>
    <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>
    <nlohmann/json.hpp>)

# lidoro_precompile(TARGET [HEADERS...]): TARGET gets its own precompiled header of the common
# headers and the ones given.
function(lidoro_precompile target)
  if(LIDORO_PCH)
    target_precompile_headers(${target} PRIVATE ${LIDORO_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# lidoro_precompile_reuse(TARGET FROM): TARGET compiles with the precompiled header of FROM; both
# must have the same compile flags and definitions.
function(lidoro_precompile_reuse target from)
  if(LIDORO_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
