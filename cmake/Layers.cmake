# zem_layer(name folder deps...): one static library from every .cpp under the folder.
# New files are picked up without editing CMake (CONFIGURE_DEPENDS). Where the browser differs
# from a native system, a folder holds a native/ and a web/ sub-folder with the same classes: the
# build takes one of the two (the platform seams; nothing above them knows which).
function(zem_platform_sources out)
  if(EMSCRIPTEN)
    set(other native)
  else()
    set(other web)
  endif()
  set(kept "")
  foreach(source ${ARGN})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    if(NOT relative MATCHES "(^|/)${other}/")
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

function(zem_layer name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  zem_platform_sources(sources ${sources})
  add_library(${name} STATIC ${CMAKE_SOURCE_DIR}/cmake/LayerAnchor.cpp ${sources})
  # The include root is the layer's own, not handed on to what links it: every layer sees the
  # tree through it, so it cannot tell an upward include from another (a header's path names its
  # layer). scripts/check-includes does, in CI and as a test; the links do follow the layers.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN} glm::glm Threads::Threads)
  target_compile_definitions(${name} PUBLIC GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
  zem_use_pch(${name})
endfunction()

# zem_test_suite(name folder deps...): one GoogleTest binary from every .cpp under the folder,
# registered with CTest. Folders without sources yet make no binary.
function(zem_test_suite name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} zem_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/tests)
  zem_use_pch(${name} TESTS)
  # Where the sources and the build are, for tests that read content or run the app.
  target_compile_definitions(${name} PRIVATE
    QUELLAR_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QUELLAR_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()
