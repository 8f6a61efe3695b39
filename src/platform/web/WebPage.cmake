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

# The page's font: the glyphs of every text the game can show, cut from the
# desktop's face at build time (page_font.py tells how, and under which terms).
# OFF ships the whole original face instead, as the desktop uses it.
option(PELMORA_WEB_FONT_SUBSET "Ship the page's own subset of the Japanese face" ON)
set(PELMORA_PAGE_FONT_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/web/page_font.py CACHE INTERNAL "")
if(PELMORA_WEB_FONT_SUBSET)
  # The Python that has Debian's fonttools, which need not be the first python3.
  find_program(PELMORA_FONT_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
  execute_process(COMMAND ${PELMORA_FONT_PYTHON} -c "import fontTools.subset"
    RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
  if(no_fonttools)
    message(FATAL_ERROR "fonttools is missing: install Debian's fonttools (or -DPELMORA_WEB_FONT_SUBSET=OFF)")
  endif()
  set(page_font ${CMAKE_BINARY_DIR}/page-font/PelmoraPageGothic.ttf)
  set(page_font_path /fonts/PelmoraPageGothic.ttf)
  file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
    ${PROJECT_SOURCE_DIR}/src/*.h)
  add_custom_command(OUTPUT ${page_font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/page-font
    COMMAND ${PELMORA_FONT_PYTHON} ${PELMORA_PAGE_FONT_SCRIPT} subset --face ${font_file}
      --vazpack ${PELMORA_WEB_VAZPACK} --archive ${PELMORA_WEB_DATA}/VAZ.dat
      --sources ${PROJECT_SOURCE_DIR}/src --out ${page_font}
    DEPENDS ${PELMORA_PAGE_FONT_SCRIPT} ${font_file} ${PELMORA_WEB_DATA}/VAZ.dat ${game_sources}
    COMMENT "Cutting the page's font from ${font_file}")
  add_custom_target(pelmora_page_font DEPENDS ${page_font})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/page/PelmoraPageGothic-README.txt
    ${site_dir}/PelmoraPageGothic-README.txt COPYONLY)
else()
  set(page_font ${font_file})
  set(page_font_path ${font_file})
endif()

target_sources(pelmora_platform PRIVATE web/web_system.cpp)
# The rasteriser looks for the page's font first.
set_property(SOURCE text/glyph_rasteriser.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  PELMORA_PAGE_FONT="${page_font_path}")
# EM_ASM's JavaScript names its arguments $0, $1, ...
set_source_files_properties(web/web_system.cpp web/main.cpp PROPERTIES COMPILE_OPTIONS
  "-Wno-dollar-in-identifier-extension;-Wno-gnu-zero-variadic-macro-arguments")

add_executable(pelmora web/main.cpp)
target_link_libraries(pelmora PRIVATE pelmora_game pelmora_platform pelmora_options PkgConfig::SDL2)
set_target_properties(pelmora PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site_dir})
# The first field frame needs the loading picture, the font and the small
# sound effects, packed into pelmora.data; the music and the larger effects
# are downloaded one by one behind it (site/Sound/), and the game loads each
# as it arrives.
set(PELMORA_WEB_FIRST_SOUNDS click.wav talk.wav shake.wav CACHE STRING
  "The sound files the page packs for its first frame; the others come later")
file(GLOB_RECURSE game_files CONFIGURE_DEPENDS ${PELMORA_WEB_DATA}/CG/* ${PELMORA_WEB_DATA}/Sound/*)
file(GLOB sound_files RELATIVE ${PELMORA_WEB_DATA}/Sound CONFIGURE_DEPENDS
  ${PELMORA_WEB_DATA}/Sound/*)
set(first_sounds_options "")
set(late_files "")
foreach(sound ${sound_files})
  if(sound IN_LIST PELMORA_WEB_FIRST_SOUNDS)
    list(APPEND first_sounds_options
      "SHELL:--preload-file ${PELMORA_WEB_DATA}/Sound/${sound}@/game/Sound/${sound}")
  else()
    configure_file(${PELMORA_WEB_DATA}/Sound/${sound} ${site_dir}/Sound/${sound} COPYONLY)
    list(APPEND late_files "\"Sound/${sound}\"")
  endif()
endforeach()
list(JOIN late_files ", " late_list)
file(WRITE ${site_dir}/late-files.json "[${late_list}]\n")
# What SDL2's browser audio calls from its JavaScript, in a file: the names
# start with a dollar sign, which no shell or Ninja line would pass on as is.
set(sdl_js_functions ${CMAKE_CURRENT_BINARY_DIR}/sdl_js_functions.json)
file(WRITE ${sdl_js_functions} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(pelmora PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,ccall
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_js_functions}
  "SHELL:--preload-file ${PELMORA_WEB_DATA}/CG@/game/CG"
  ${first_sounds_options}
  "SHELL:--preload-file ${page_font}@${page_font_path}")
set_property(TARGET pelmora APPEND PROPERTY LINK_DEPENDS ${game_files} ${page_font})
if(PELMORA_WEB_FONT_SUBSET)
  add_dependencies(pelmora pelmora_page_font)
endif()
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

set(page_files index.html pelmora.css pelmora-page.js manifest.webmanifest)
foreach(file ${page_files})
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/page/${file} ${site_dir}/${file} COPYONLY)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/content/desktop/pelmora.svg ${site_dir}/pelmora.svg COPYONLY)
# The licence of the face and of the page's font cut from it.
configure_file(/usr/share/doc/fonts-ipafont-gothic/copyright ${site_dir}/IPA_Font_License.txt
  COPYONLY)

# The icons of the installed page, drawn from the desktop's.
foreach(size 192 512)
  add_custom_command(OUTPUT ${site_dir}/pelmora-${size}.png
    COMMAND rsvg-convert -w ${size} -h ${size} -o ${site_dir}/pelmora-${size}.png
      ${PROJECT_SOURCE_DIR}/content/desktop/pelmora.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/content/desktop/pelmora.svg)
  list(APPEND page_icons ${site_dir}/pelmora-${size}.png)
endforeach()
# The service worker that keeps the first frame's files for visits without
# the network, named after them (ServiceWorker.cmake).
set(first_frame_files index.html pelmora.css pelmora-page.js manifest.webmanifest pelmora.svg
  pelmora-192.png pelmora-512.png pelmora.js pelmora.wasm pelmora.data.gz VAZ.compact.gz
  late-files.json)
set(service_worker_template ${CMAKE_CURRENT_SOURCE_DIR}/web/page/service-worker.js.in)
list(TRANSFORM page_files PREPEND ${site_dir}/ OUTPUT_VARIABLE page_file_paths)
add_custom_command(OUTPUT ${site_dir}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${site_dir} -DTEMPLATE=${service_worker_template}
    "-DFILES=${first_frame_files}" -P ${CMAKE_CURRENT_SOURCE_DIR}/web/ServiceWorker.cmake
  DEPENDS pelmora ${site_dir}/VAZ.compact.gz ${page_icons} ${page_file_paths}
    ${service_worker_template} ${CMAKE_CURRENT_SOURCE_DIR}/web/ServiceWorker.cmake
  COMMENT "Naming the page's offline cache after this build" VERBATIM)
add_custom_target(pelmora_service_worker ALL DEPENDS ${site_dir}/service-worker.js)
