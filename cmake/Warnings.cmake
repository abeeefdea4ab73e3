# Warning and sanitizer flags shared by every target of the project.
add_library(lidoro_options INTERFACE)
target_compile_options(lidoro_options INTERFACE -Wall -Wextra -Wpedantic)
# Lets the row kernels' loops vectorise (sqrt without errno, selects computed on both sides).
# Neither changes a result: rounding stays IEEE, nothing is reassociated or contracted. Every
# target has them, since the targets share precompiled headers, which need the same flags.
target_compile_options(lidoro_options INTERFACE -fno-math-errno -fno-trapping-math)
# No fused multiply-adds the source does not ask for: a replay's state hash must come out the
# same in every build (release, sanitizers, a machine whose compiler targets FMA).
target_compile_options(lidoro_options INTERFACE -ffp-contract=off)
# g++ 12 reports -Wrestrict on plain `"literal" + std::string` concatenations once inlined at -O2
# (a known false positive of that compiler), so that one diagnostic is off there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(lidoro_options INTERFACE -Wno-restrict)
  # From a precompiled header g++ 12 no longer sees that inlined std::string code comes from a
  # system header and reports the same false positives as -Warray-bounds and -Wstringop-overflow
  # (the build without precompiled headers, LIDORO_PCH=OFF, keeps both).
  if(LIDORO_PCH)
    target_compile_options(lidoro_options INTERFACE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endif()
# In a unity build g++ takes the batched sources for headers and reports their internal types
# held in coroutine frames (-Wsubobject-linkage); each source still has its own unnamed namespace.
if(LIDORO_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(lidoro_options INTERFACE -Wno-subobject-linkage)
endif()
if(LIDORO_WERROR)
  target_compile_options(lidoro_options INTERFACE -Werror)
endif()
if(LIDORO_SANITIZE)
  target_compile_options(lidoro_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(lidoro_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(lidoro_options INTERFACE LIDORO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
