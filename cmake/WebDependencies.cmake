# The browser build's libraries: C libraries built from Debian's sources by scripts/setup-web into
# QUELLAR_WEB_DEPS, header-only ones copied there. Every target keeps the name the native build
# finds (SDL2::SDL2, zem_bullet, ...), so the layers link the same names on both.
set(QUELLAR_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps" CACHE PATH "Prefix of the libraries built by scripts/setup-web")
foreach(stamp sdl2 bullet sqlite3 freetype sdl2-ttf sdl2-mixer)
  if(NOT EXISTS "${QUELLAR_WEB_DEPS}/.built-${stamp}")
    message(FATAL_ERROR "The browser build needs its libraries in ${QUELLAR_WEB_DEPS} (missing: ${stamp}): run scripts/setup-web")
  endif()
endforeach()

set(web_include "${QUELLAR_WEB_DEPS}/include")
set(web_lib "${QUELLAR_WEB_DEPS}/lib")
# web_library(TARGET [INCLUDES dirs...] [LIBS files or flags...] [DEFINES ...])
function(web_library target)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  # The SDL2 folder first: emcc's own SDL 1.2 headers (SDL.h, SDL_mixer.h, SDL_ttf.h) stand on
  # every compile's system path.
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

web_library(SDL2::SDL2 INCLUDES ${web_include}/SDL2 ${web_include} LIBS ${web_lib}/libSDL2.a)
web_library(SDL2_ttf::SDL2_ttf INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a SDL2::SDL2)
web_library(SDL2_mixer::SDL2_mixer INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2_mixer.a SDL2::SDL2)
web_library(SQLite::SQLite3 INCLUDES ${web_include} LIBS ${web_lib}/libsqlite3.a)
web_library(fmt::fmt INCLUDES ${web_include} DEFINES FMT_HEADER_ONLY=1)
web_library(spdlog::spdlog INCLUDES ${web_include} LIBS fmt::fmt DEFINES SPDLOG_FMT_EXTERNAL)
web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
web_library(CLI11::CLI11 INCLUDES ${web_include})
web_library(glm::glm INCLUDES ${web_include})
web_library(PkgConfig::STB INCLUDES ${web_include}/stb LIBS ${web_lib}/libstb.a)
web_library(Threads::Threads)
# GL is emscripten's WebGL 2 (OpenGL ES 3.0 headers); the target keeps the loader's name that the
# render layer links natively.
web_library(PkgConfig::EPOXY LIBS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
web_library(PkgConfig::LIBMD INCLUDES ${web_include} LIBS ${web_lib}/libmd.a)
web_library(double-conversion::double-conversion INCLUDES ${web_include} LIBS ${web_lib}/libdouble-conversion.a)

add_library(zem_bullet INTERFACE)
target_include_directories(zem_bullet SYSTEM INTERFACE ${web_include}/bullet)
target_link_libraries(zem_bullet INTERFACE
  ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)

# Every unit: C++ exceptions caught (the game's errors are exceptions), coroutines' symmetric
# transfer as wasm tail calls, and no sibling-call optimisation: with tail calls on, LLVM 14 turns
# some ordinary calls into tail calls that corrupt the caller's frame (seen at a level's start).
# libc++ 13 has the coroutine types only in std::experimental (engine/runtime/Coroutine.hpp),
# which clang 14 accepts with a warning that the next LLVM drops them: known, and nothing to fix here.
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
