# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Fight numbers are exact to the bit, so the compiler may not fuse a multiplication with an addition.
add_compile_options(-ffp-contract=off -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 raises these inside the standard library's own strings and optionals when it optimises.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
  # At -O3, which only the release build uses, it raises these in the same places too: moves of short strings
  # that it takes for copies past their ends.
  add_compile_options("$<$<CONFIG:Release>:-Wno-stringop-overflow;-Wno-array-bounds>")
else()
  add_compile_options(-Wno-gnu-zero-variadic-macro-arguments)
endif()

set(DARBI_SANITIZERS "" CACHE STRING "Comma-separated sanitizers to build with")
if(DARBI_SANITIZERS)
  add_compile_options(-fsanitize=${DARBI_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${DARBI_SANITIZERS})
endif()

find_program(DARBI_CCACHE ccache)
if(DARBI_CCACHE)
  # Relative paths let several checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${DARBI_CCACHE})
endif()

find_program(DARBI_MOLD mold)
if(DARBI_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Every source file under the given folders.
function(darbi_sources result)
  list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Precompiles the third-party headers that nearly every file reads, and any further ones given.
function(darbi_precompile target)
  target_precompile_headers(${target} PRIVATE
    <algorithm> <array> <chrono> <cmath> <coroutine> <filesystem> <functional> <memory> <optional> <span> <string>
    <unordered_map> <variant> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <tsl/ordered_map.h>
    ${ARGN})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()
