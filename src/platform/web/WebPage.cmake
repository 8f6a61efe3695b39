# The page: pelmora.js and pelmora.wasm, the data package (the loading picture,
# the sounds and the Japanese font), the archive in its compact form (the page
# rebuilds VAZ.dat from it), both fetched gzip-compressed with a progress bar
# before the game starts, and our own index.html, all in site/ of the build folder.
set(site_dir ${CMAKE_BINARY_DIR}/site)
# The native build's vazpack writes the compact archive.
set(PELMORA_WEB_VAZPACK "${PROJECT_SOURCE_DIR}/build/tools/vazpack/vazpack" CACHE FILEPATH
  "The native vazpack that turns the archive into the page's compact form")
if(NOT EXISTS ${PELMORA_WEB_VAZPACK})
  message(FATAL_ERROR "${PELMORA_WEB_VAZPACK} is missing: build vazpack natively first")
endif()
set(font_file /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf)
if(NOT EXISTS ${PELMORA_WEB_DATA}/VAZ.dat)
  message(FATAL_ERROR "no game data in ${PELMORA_WEB_DATA}: build game_content natively first")
endif()
if(NOT EXISTS ${font_file})
  message(FATAL_ERROR "${font_file} is missing: install fonts-ipafont-gothic")
endif()

target_sources(pelmora_platform PRIVATE web/web_system.cpp)
# EM_ASM's JavaScript names its arguments $0, $1, ...
set_source_files_properties(web/web_system.cpp web/main.cpp PROPERTIES COMPILE_OPTIONS
  "-Wno-dollar-in-identifier-extension;-Wno-gnu-zero-variadic-macro-arguments")

add_executable(pelmora web/main.cpp)
target_link_libraries(pelmora PRIVATE pelmora_game pelmora_platform pelmora_options PkgConfig::SDL2)
set_target_properties(pelmora PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site_dir})
file(GLOB_RECURSE game_files CONFIGURE_DEPENDS ${PELMORA_WEB_DATA}/CG/* ${PELMORA_WEB_DATA}/Sound/*)
# What SDL2's browser audio calls from its JavaScript, in a file: the names
# start with a dollar sign, which no shell or Ninja line would pass on as is.
set(sdl_js_functions ${CMAKE_CURRENT_BINARY_DIR}/sdl_js_functions.json)
file(WRITE ${sdl_js_functions} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(pelmora PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_js_functions}
  "SHELL:--preload-file ${PELMORA_WEB_DATA}/CG@/game/CG"
  "SHELL:--preload-file ${PELMORA_WEB_DATA}/Sound@/game/Sound"
  "SHELL:--preload-file ${font_file}@${font_file}")
set_property(TARGET pelmora APPEND PROPERTY LINK_DEPENDS ${game_files} ${font_file})
# The page downloads both gzip-compressed and unpacks them itself.
add_custom_command(TARGET pelmora POST_BUILD
  COMMAND gzip -9 -n -f ${site_dir}/pelmora.data
  COMMENT "Compressing the page's data package")
add_custom_command(OUTPUT ${site_dir}/VAZ.compact.gz
  COMMAND ${PELMORA_WEB_VAZPACK} compact ${PELMORA_WEB_DATA}/VAZ.dat ${site_dir}/VAZ.compact
  COMMAND gzip -9 -n -f ${site_dir}/VAZ.compact
  DEPENDS ${PELMORA_WEB_DATA}/VAZ.dat ${PELMORA_WEB_VAZPACK}
  COMMENT "Writing the page's compact archive")
add_custom_target(pelmora_page_archive ALL DEPENDS ${site_dir}/VAZ.compact.gz)

set(page_files index.html pelmora.css pelmora-page.js)
foreach(file ${page_files})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/page/${file} ${site_dir}/${file} COPYONLY)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/content/desktop/pelmora.svg ${site_dir}/pelmora.svg COPYONLY)
# The font's licence allows passing the unmodified font on with its licence text.
configure_file(/usr/share/doc/fonts-ipafont-gothic/copyright ${site_dir}/IPA_Font_License.txt
  COPYONLY)
