# The browser build, configured with Emscripten's toolchain: the game alone
# (no tools, tests or content: the page packs the native build's game/ folder)
# on SDL2, FreeType, libogg and libvorbis built for the browser by
# scripts/web-deps.sh into PELMORA_WEB_PREFIX.
set(PELMORA_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps.sh installed the browser libraries")
set(PELMORA_WEB_DATA "${PROJECT_SOURCE_DIR}/build/game" CACHE PATH
  "The game data folder packed into the page")
if(NOT EXISTS "${PELMORA_WEB_PREFIX}/lib/pkgconfig/sdl2.pc")
  message(FATAL_ERROR "PELMORA_WEB_PREFIX must name the prefix printed by scripts/web-deps.sh")
endif()

# JavaScript exceptions: the game reports failures by throwing and catching.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

list(APPEND CMAKE_FIND_ROOT_PATH "${PELMORA_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${PELMORA_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
# stb_image is a header alone; only its own folder joins the include path.
find_path(PELMORA_STB_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB INTERFACE ${PELMORA_STB_DIR})
find_package(Threads REQUIRED)

enable_testing()
add_subdirectory(src)
add_subdirectory(tests/web)
