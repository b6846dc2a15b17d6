# The browser build: tiltyard.js + tiltyard.wasm from app/web_main.cpp and backends/web,
# plus the page, manifest and icons copied beside them (build/web/site/).
if(NOT EMSCRIPTEN)
  return()
endif()

# The GL ES renderer serves WebGL 2 as it is. The page gets its UI font as the baked
# distance-field atlas (the glyphs the renderer shows), not as the TrueType file.
if(NOT TARGET tiltyard_gles AND EXISTS ${CMAKE_SOURCE_DIR}/backends/gles/Renderer.cpp)
  find_file(TY_FONT_FILE DejaVuSans-Bold.ttf
            PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu REQUIRED
            NO_CMAKE_FIND_ROOT_PATH)
  set(web_font ${TY_FONT_FILE})
  set(font_source ${CMAKE_BINARY_DIR}/generated/EmbeddedFont.cpp)
  add_custom_command(OUTPUT ${font_source}
    COMMAND ${CMAKE_COMMAND} -DIN=${web_font} -DOUT=${font_source} -DNAME=kDejaVuSansBold
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${web_font} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake)

  # The atlas is baked here, by the renderer's own code run under node, so the page does not
  # spend ~100 ms on it at start-up.
  add_executable(tiltyard-font-bake ${CMAKE_SOURCE_DIR}/tools/font-bake.cpp
                 ${CMAKE_SOURCE_DIR}/backends/gles/Font.cpp
                 ${CMAKE_SOURCE_DIR}/backends/gles/AtlasPrediction.cpp
                 ${CMAKE_SOURCE_DIR}/backends/gles/StbImpl.cpp ${font_source})
  target_link_libraries(tiltyard-font-bake PRIVATE tiltyard_platform)
  target_include_directories(tiltyard-font-bake SYSTEM PRIVATE ${TY_HOST_HEADERS}/stb)
  target_compile_options(tiltyard-font-bake PRIVATE -O2)
  target_link_options(tiltyard-font-bake PRIVATE -O2 -sENVIRONMENT=node -sNODERAWFS=1
                      -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  set_target_properties(tiltyard-font-bake PROPERTIES SUFFIX ".js")
  ty_warnings(tiltyard-font-bake)
  find_program(TY_NODE node REQUIRED)
  set(baked_font ${CMAKE_BINARY_DIR}/generated/ui-font.baked)
  set(baked_source ${CMAKE_BINARY_DIR}/generated/BakedFont.cpp)
  add_custom_command(OUTPUT ${baked_font}
    COMMAND ${TY_NODE} --no-experimental-fetch $<TARGET_FILE:tiltyard-font-bake> ${baked_font}
    DEPENDS tiltyard-font-bake
    COMMENT "Baking the UI font atlas")
  add_custom_command(OUTPUT ${baked_source}
    COMMAND ${CMAKE_COMMAND} -DIN=${baked_font} -DOUT=${baked_source} -DNAME=kBakedFont
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${baked_font} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake)

  ty_sources(GLES_SOURCES backends/gles)
  list(FILTER GLES_SOURCES EXCLUDE REGEX "/(EglContext|Offscreen[A-Za-z]*|Png)\\.cpp$")
  add_library(tiltyard_gles STATIC ${GLES_SOURCES} ${baked_source})
  target_link_libraries(tiltyard_gles PUBLIC tiltyard_platform)
  target_compile_definitions(tiltyard_gles PRIVATE TY_FONT_BAKED=1)
  target_include_directories(tiltyard_gles SYSTEM PRIVATE ${TY_HOST_HEADERS}/stb)
  ty_warnings(tiltyard_gles)
endif()

ty_sources(WEB_SOURCES backends/web)
add_executable(tiltyard ${CMAKE_SOURCE_DIR}/app/web_main.cpp ${WEB_SOURCES})
set_target_properties(tiltyard PROPERTIES SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
target_link_libraries(tiltyard PRIVATE tiltyard_platform)
target_include_directories(tiltyard SYSTEM PRIVATE ${TY_HOST_HEADERS})
ty_warnings(tiltyard)

# Whatever of the game has landed goes in; web_main.cpp asks for it by these flags.
foreach(pair "tiltyard_content;TY_WEB_CONTENT" "tiltyard_gles;TY_WEB_GLES"
             "tiltyard_app_core;TY_WEB_APP_CORE")
  list(GET pair 0 lib)
  list(GET pair 1 flag)
  if(TARGET ${lib})
    target_link_libraries(tiltyard PRIVATE ${lib})
    target_compile_definitions(tiltyard PRIVATE ${flag}=1)
  endif()
endforeach()

# The headless game's built-in player, for ?autoplay= (browser tests, demos).
if(TARGET tiltyard_content AND EXISTS ${CMAKE_SOURCE_DIR}/app/AutoPlayer.cpp)
  target_sources(tiltyard PRIVATE ${CMAKE_SOURCE_DIR}/app/AutoPlayer.cpp)
  target_compile_definitions(tiltyard PRIVATE TY_WEB_AUTOPLAY=1)
endif()

# The objects are built -Oz (WebToolchain.cmake); the link is -Os: binaryen shrinks with an
# eye on speed, and Emscripten's libc (memcpy, the maths) is its fast build, not its -Oz one.
# Under node the world's step took about 20% less and the draw list 30% less, for 1.4 KB more
# of brotli'd wasm.
set(TY_WEB_LINK_OPTIONS
  -Os
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sEXIT_RUNTIME=0
  -sSUPPORT_ERRNO=0
  -sDISABLE_EXCEPTION_CATCHING=1
  -sEXPORTED_RUNTIME_METHODS=[]
  -sGL_TRACK_ERRORS=0
  # The renderer asks for no extension, the page's own script takes full screen and nothing
  # uses setjmp: the glue for these is left out (0.5 KB of brotli'd tiltyard.js).
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0
  -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
  -sSUPPORT_LONGJMP=0
  -sMALLOC=emmalloc
  -sTEXTDECODER=2
  -sBINARYEN_EXTRA_PASSES=--converge
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  # What page.js hands the glue in Module; the glue's code for every other setting it could
  # read at start-up is left out (0.3 KB of brotli'd tiltyard.js).
  -sINCOMING_MODULE_JS_API=[instantiateWasm,print,printErr,onAbort])
target_link_options(tiltyard PRIVATE ${TY_WEB_LINK_OPTIONS} -sENVIRONMENT=web)

# The page's per-frame work as the same wasm under node, warm and after a frame's sleep
# (bench/web-size builds and runs it; not part of the site).
if(TARGET tiltyard_content AND TARGET tiltyard_gles AND EXISTS ${CMAKE_SOURCE_DIR}/app/AutoPlayer.cpp)
  add_executable(tiltyard-web-frame EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web/PageFrame.cpp
                 ${CMAKE_SOURCE_DIR}/app/AutoPlayer.cpp)
  set_target_properties(tiltyard-web-frame PROPERTIES SUFFIX ".js")
  target_link_libraries(tiltyard-web-frame PRIVATE tiltyard_content tiltyard_gles tiltyard_game
                        tiltyard_platform)
  target_include_directories(tiltyard-web-frame SYSTEM PRIVATE ${TY_HOST_HEADERS})
  target_link_options(tiltyard-web-frame PRIVATE ${TY_WEB_LINK_OPTIONS} -sENVIRONMENT=node)
  ty_warnings(tiltyard-web-frame)
endif()

# The page and its manifest beside the build output, so build/web/site/ is servable as is.
# Its scripts and styles go minified (Debian's esbuild: 1.8 KB of the first load's brotli,
# mostly comments), for browsers of 2017 on (WebGL 2 and wasm need about as much).
find_program(TY_ESBUILD esbuild REQUIRED)
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/site/*)
set(WEB_PAGE_COPIES)
foreach(f IN LISTS WEB_PAGE_FILES)
  get_filename_component(name ${f} NAME)
  set(out ${CMAKE_BINARY_DIR}/site/${name})
  if(name MATCHES "\\.(js|css)$")
    add_custom_command(OUTPUT ${out}
      COMMAND ${TY_ESBUILD} --log-level=warning --minify --target=es2017 ${f} --outfile=${out}
      DEPENDS ${f})
  else()
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out}
      DEPENDS ${f})
  endif()
  list(APPEND WEB_PAGE_COPIES ${out})
endforeach()
add_custom_target(tiltyard_page ALL DEPENDS ${WEB_PAGE_COPIES})

# App icons, drawn by our own script at build time.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(WEB_ICONS)
foreach(icon icon-192.png icon-512.png icon-maskable-512.png)
  list(APPEND WEB_ICONS ${CMAKE_BINARY_DIR}/site/icons/${icon})
endforeach()
add_custom_command(OUTPUT ${WEB_ICONS}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make-icons.py ${CMAKE_BINARY_DIR}/site/icons
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-icons.py
  COMMENT "Drawing the app icons")
add_custom_target(tiltyard_icons ALL DEPENDS ${WEB_ICONS})

# Last, once all of the above is in site/: the service worker with this build's file list and
# version, and a .br and a .gz beside each file that compresses (tools/serve-web serves them).
find_program(TY_BROTLI brotli REQUIRED)
set(site_finished ${CMAKE_BINARY_DIR}/site-finished.stamp)
add_custom_command(OUTPUT ${site_finished}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/finish-site.py ${CMAKE_BINARY_DIR}/site
          ${CMAKE_SOURCE_DIR}/web/service-worker.js
  COMMAND ${CMAKE_COMMAND} -E touch ${site_finished}
  BYPRODUCTS ${CMAKE_BINARY_DIR}/site/sw.js
  DEPENDS tiltyard $<TARGET_FILE:tiltyard> ${WEB_PAGE_COPIES} ${WEB_ICONS}
          ${CMAKE_SOURCE_DIR}/tools/finish-site.py ${CMAKE_SOURCE_DIR}/web/service-worker.js
  COMMENT "Finishing the site: service worker, .br and .gz")
add_custom_target(tiltyard_site ALL DEPENDS ${site_finished})
