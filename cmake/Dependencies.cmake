# Every dependency is a Debian package installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# stb ships headers under /usr/include/stb and a prebuilt library with the implementations.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(lidoro_stb INTERFACE)
target_include_directories(lidoro_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(lidoro_stb INTERFACE ${STB_LIBRARY})

add_library(lidoro_glm INTERFACE)
target_link_libraries(lidoro_glm INTERFACE glm::glm)
target_compile_definitions(lidoro_glm INTERFACE GLM_FORCE_XYZW_ONLY=0 GLM_ENABLE_EXPERIMENTAL)
