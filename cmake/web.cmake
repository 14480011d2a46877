# The web build's libraries: SDL2, SDL2_ttf, SDL2_image, FreeType and SQLite built with Emscripten into
# MANDATE_WEB_PREFIX by scripts/play-web.sh, under the same target names the desktop build finds
# through pkg-config, so the engine's own CMakeLists stays one for both platforms.
set(MANDATE_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web/prefix" CACHE PATH "Libraries built for the web")
set(_w "${MANDATE_WEB_PREFIX}")
foreach(lib SDL2 SDL2_ttf SDL2_image freetype sqlite3)
  if(NOT EXISTS "${_w}/lib/lib${lib}.a")
    message(FATAL_ERROR "${_w}/lib/lib${lib}.a is missing: build the web libraries with scripts/play-web.sh")
  endif()
endforeach()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${_w}/include" "${_w}/include/SDL2")
# Order matters for a static link: the add-ons before SDL2, FreeType after SDL2_ttf.
target_link_libraries(PkgConfig::SDL2 INTERFACE "${_w}/lib/libSDL2_ttf.a" "${_w}/lib/libSDL2_image.a"
  "${_w}/lib/libfreetype.a" "${_w}/lib/libSDL2.a")

# Emscripten's own OpenAL over Web Audio.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE "-lopenal")

# No fontconfig in a browser: the page carries its font (engine/render/web_font.cpp).
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE "${_w}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${_w}/lib/libsqlite3.a")

# Headers only; play-web.sh copies Debian's into the prefix (the toolchain searches only its sysroot).
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${_w}/include")

# One thread: background loads and checkpoints run in the frame on the web.
add_library(Threads::Threads INTERFACE IMPORTED)

# Its libc++ has only <experimental/coroutine> (engine/coroutine.hpp), which clang 14 takes with a
# note that the experimental names will go in LLVM 15.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# A sequence that awaits another hands over to it with a tail call (the coroutine's symmetric
# transfer), which WebAssembly has as its tail-call feature (in every current browser).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
