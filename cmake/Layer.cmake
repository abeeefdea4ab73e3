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
