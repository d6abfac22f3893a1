# Precompiled headers: the standard and third-party headers that most units include, parsed once
# instead of in every unit (a clean build on two cores spent most of its time re-reading them).
# Only stable outside headers belong here, never the project's own: a change to one of ours would
# rebuild everything, and a unit must still name every header it uses (the build with
# -DQUELLAR_PCH=OFF checks that; the asan preset, which CI builds, has them off for this). The browser build has none: it builds as it did.
if(EMSCRIPTEN)
  set(QUELLAR_PCH OFF)
else()
  option(QUELLAR_PCH "Precompile the heavy standard and third-party headers" ON)
endif()

# In most units (fmt through the log, glm through the maths types). json.hpp, SDL and Bullet are
# heavier still but in few units: in the set, every other unit would pay to load them.
set(zem_pch_headers
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <filesystem> <functional> <map>
  <memory> <optional> <sstream> <string> <string_view> <thread> <unordered_map> <utility>
  <variant> <vector>
  <fmt/format.h>
  <glm/glm.hpp> <glm/gtc/matrix_transform.hpp>)
set(zem_pch_test_headers ${zem_pch_headers} <gtest/gtest.h>)

if(QUELLAR_PCH)
  # ccache caches units that use a precompiled header only when told the header's macros and
  # __TIME__ may be ignored (set here, so a build started without the Makefile caches as well);
  # GCC also needs -fpch-preprocess, so that the preprocessed unit names the header.
  if(CCACHE_PROGRAM)
    set(zem_ccache_launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
      ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${zem_ccache_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${zem_ccache_launcher})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      add_compile_options(-fpch-preprocess)
    else()
      # clang stamps the header's time into it, and ccache then misses every unit after a rebuild.
      add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()

  # GCC loads a precompiled header into a unit whose macros differ as long as the header never
  # looks at them, so one copy serves every layer (and one with GoogleTest every test binary).
  # The hosts carry what the users share that the headers do see: the glm switches and the
  # definitions the fmt, spdlog and gtest targets hand on. -Winvalid-pch makes a copy that does
  # not fit a warning (an error under QUELLAR_WERROR) instead of a silent slow build. clang
  # refuses a precompiled header built with other -D options: there each target builds its own.
  set(zem_pch_shared OFF)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(zem_pch_shared ON)
    add_compile_options(-Winvalid-pch)
    add_library(zem_pch_host STATIC ${CMAKE_SOURCE_DIR}/cmake/LayerAnchor.cpp)
    target_link_libraries(zem_pch_host PRIVATE fmt::fmt spdlog::spdlog glm::glm Threads::Threads)
    target_compile_definitions(zem_pch_host PRIVATE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
    target_precompile_headers(zem_pch_host PRIVATE ${zem_pch_headers})
    if(QUELLAR_BUILD_TESTS)
      add_library(zem_pch_test_host STATIC ${CMAKE_SOURCE_DIR}/cmake/LayerAnchor.cpp)
      target_link_libraries(zem_pch_test_host PRIVATE fmt::fmt spdlog::spdlog glm::glm Threads::Threads
        GTest::gtest)
      target_compile_definitions(zem_pch_test_host PRIVATE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
      target_precompile_headers(zem_pch_test_host PRIVATE ${zem_pch_test_headers})
    endif()
  endif()
endif()

# zem_use_pch(target [TESTS]): the target's C++ units get the shared set (with GoogleTest for
# TESTS), through the shared copy where the compiler allows it.
function(zem_use_pch target)
  if(NOT QUELLAR_PCH)
    return()
  endif()
  set(headers ${zem_pch_headers})
  set(host zem_pch_host)
  if("TESTS" IN_LIST ARGN)
    set(headers ${zem_pch_test_headers})
    set(host zem_pch_test_host)
  endif()
  if(zem_pch_shared)
    target_precompile_headers(${target} REUSE_FROM ${host})
    if("TESTS" IN_LIST ARGN)
      # GCC 12 at -O3 sees a std::string built from a literal longer than its inline buffer copy
      # past that buffer (on the branch that never runs) in a few tests once the standard headers
      # come precompiled; the same units read as text build clean. Its known false positives on
      # std::string (these three warnings), not the tests' fault; the libraries keep them.
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overread
        -Wno-stringop-overflow)
    endif()
  else()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()
