# The browser build, configured with Emscripten's toolchain (web/build.sh):
# the game alone (no tools, tests or content: the page packs the native
# build's game/ folder) on SDL2, FreeType, libogg and libvorbis built for the
# browser by web/libraries into PELMORA_WEB_PREFIX, then the page (web/page)
# and its tests (web/tests).
set(PELMORA_WEB_PREFIX "" CACHE PATH "Where web/libraries/build.sh installed the browser libraries")
set(PELMORA_WEB_DATA "${PROJECT_SOURCE_DIR}/build/game" CACHE PATH
  "The game data folder packed into the page")
if(NOT EXISTS "${PELMORA_WEB_PREFIX}/.done")
  message(FATAL_ERROR "PELMORA_WEB_PREFIX must name the prefix printed by web/libraries/build.sh")
endif()

# JavaScript exceptions: the game reports failures by throwing and catching.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The libraries under the names the desktop's pkg-config lookups give them.
function(pelmora_web_library name include_dir)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  target_include_directories(PkgConfig::${name} INTERFACE "${PELMORA_WEB_PREFIX}/${include_dir}")
  list(TRANSFORM ARGN PREPEND "${PELMORA_WEB_PREFIX}/lib/lib")
  list(TRANSFORM ARGN APPEND ".a")
  target_link_libraries(PkgConfig::${name} INTERFACE ${ARGN})
endfunction()
pelmora_web_library(SDL2 include/SDL2 SDL2)
pelmora_web_library(FREETYPE include/freetype2 freetype)
pelmora_web_library(VORBIS include vorbis ogg)
# Debian's libstb is built for the desktop: the page compiles stb_image from
# the same header. Only the header's own folder joins the include path.
find_path(PELMORA_STB_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(WRITE ${CMAKE_BINARY_DIR}/stb_image.c "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n")
add_library(pelmora_stb_image STATIC ${CMAKE_BINARY_DIR}/stb_image.c)
target_include_directories(pelmora_stb_image PUBLIC ${PELMORA_STB_DIR})
target_compile_options(pelmora_stb_image PRIVATE -w)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE pelmora_stb_image)
find_package(Threads REQUIRED)

# The Japanese face the page's font is cut from; OFF ships the whole face
# instead, as the desktop uses it. The game's text rasteriser opens the font
# under PELMORA_PAGE_FONT_PATH in the page's file system.
set(font_file /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf)
option(PELMORA_WEB_FONT_SUBSET "Ship the page's own subset of the Japanese face" ON)
if(PELMORA_WEB_FONT_SUBSET)
  set(PELMORA_PAGE_FONT_PATH /fonts/PelmoraPageGothic.ttf)
else()
  set(PELMORA_PAGE_FONT_PATH ${font_file})
endif()
# EM_ASM's JavaScript names its arguments $0, $1, ...
set(PELMORA_EM_ASM_OPTIONS -Wno-dollar-in-identifier-extension
  -Wno-gnu-zero-variadic-macro-arguments)

enable_testing()
add_subdirectory(src)
add_subdirectory(web/page)
add_subdirectory(web/tests)
